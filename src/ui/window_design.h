#pragma once

#include <array>
#include <string>
#include <string_view>

#include "build_facts.h"
#include "palette/rgb.h"
#include "ui/twips.h"

// What the tool's three windows hold, whatever toolkit draws them: each control's place in
// twips, the texts and titles, the colours and type sizes, and the keyboard order.
namespace quendral::ui {

using palette::Rgb;

inline constexpr Rgb kWindowGrey{192, 192, 192};
// "MS Sans Serif" 8.25 pt for every text but the program's name.
inline constexpr double kPlainPoints = 8.25;
// The rounded informal face ("Comic Sans MS") of the program's name.
inline constexpr int kInformalPoints = 12;
inline constexpr std::string_view kOk = "OK";

struct MainWindowDesign {
    static constexpr std::string_view title = "QUENDRAL";
    static constexpr TwipsRect window{3060, 1455, 4725, 4470};
    static constexpr TwipsRect driveList{240, 240, 2895, 315};
    static constexpr TwipsRect folderList{240, 720, 2895, 1155};
    static constexpr TwipsRect filesLabel{120, 2040, 1215, 255};
    static constexpr TwipsRect fileList{240, 2280, 2895, 1425};
    static constexpr TwipsRect aboutButton{3600, 960, 975, 375};
    static constexpr TwipsRect closeButton{3600, 2760, 975, 375};
    static constexpr TwipsRect makeMapButton{600, 3840, 2055, 375};
    // Red, centred and never written to; it lies almost wholly below the window's inner area.
    static constexpr TwipsRect footerLabel{360, 4440, 2415, 375};
    static constexpr Rgb footerColour{255, 0, 0};
    // The inner area the resizable frame cannot be made smaller than: every control shows
    // whole, with the files label's margin to the right and below. The footer is left out: it
    // is meant to stay hidden.
    static constexpr TwipsRect shownControls[] = {driveList,   folderList,  filesLabel,   fileList,
                                                  aboutButton, closeButton, makeMapButton};
    static constexpr TwipsSize smallest = extentOf(shownControls, filesLabel.left);

    static constexpr std::string_view filesText = "*.BMP files:";
    static constexpr std::string_view aboutText = "About";
    static constexpr std::string_view closeText = "Close";
    static constexpr std::string_view makeMapText = "Make Civ2 map";

    enum class Control { makeMapButton, driveList, folderList, fileList, closeButton, aboutButton };
    // The keyboard order; the first control has the focus when the window opens.
    static constexpr std::array<Control, 6> tabOrder{Control::makeMapButton, Control::driveList,
                                                     Control::folderList,    Control::fileList,
                                                     Control::closeButton,   Control::aboutButton};
};

struct AboutBoxDesign {
    static constexpr std::string_view title = "About";
    static constexpr TwipsRect window{1830, 1455, 3720, 3405};
    static constexpr TwipsRect frame{120, 120, 3495, 3135};
    // The controls below lie inside the frame; their places are the frame's.
    static constexpr TwipsRect nameLabel{840, 360, 1575, 375};
    static constexpr TwipsRect versionLabel{1080, 720, 1095, 255};
    static constexpr TwipsRect authorLabel{240, 1320, 3015, 255};
    static constexpr TwipsRect contactLabel{240, 2040, 3015, 495};
    static constexpr TwipsRect okButton{1440, 2640, 735, 315};

    static constexpr std::string_view nameText = "QUENDRAL";  // bold, in the informal face
};

struct StatusWindowDesign {
    static constexpr std::string_view title = "Status";
    static constexpr TwipsRect window{3735, 2850, 4080, 1725};
    static constexpr TwipsRect percentBar{120, 240, 3855, 375};
    static constexpr Rgb barText{0, 0, 192};
    // Two lines of the plain face need 26 pixels, one more than the 375 twips of old: the text
    // reaches 30 pixels down, still clear of the OK button below it.
    static constexpr TwipsRect statusText{480, 720, 3135, 450};
    // The lines the status text is drawn for; a long map name takes more, up to the most, and
    // the window grows down by a line's height for each.
    static constexpr int textLines = 2;
    static constexpr int mostTextLines = 5;
    static constexpr TwipsRect okButton{1680, 1200, 735, 495};
    // The window grows no closer than half this to the edges of the screen's working area;
    // past that its added lines scroll.
    static constexpr int screenMargin = 720;
};

// The About box's version line ("Version " and the build's), its author line and its wrapped
// contact line: the address and the home page the build set, or where to turn without them.
std::string versionText();
std::string authorText();
std::string contactText(std::string_view email = kContactEmail,
                        std::string_view homePage = kHomePage);

// The percentage as the bar prints it: no digits at all for 0.
std::string percentText(float percent);

// A grown window's frame on a screen whose working area is `work`.
struct ScreenFit {
    int left = 0;  // where the frame goes: as it was, or moved so as to show whole
    int top = 0;
    int cut = 0;  // how many pixels the frame must lose so as to be no taller than allowed
};

// Fits `frame` into `work` less `margin`, half of it on each side: the frame loses what is
// taller than that, and moves up or left until it is half the margin inside the working area
// at the bottom and the right; a frame above or left of the working area comes onto it.
ScreenFit fitOnScreen(const PixelRect& frame, const PixelRect& work, int margin);

}  // namespace quendral::ui
