#include "ui/window_design.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "ui/lists.h"

using namespace quendral::ui;

namespace {

bool holds(TwipsSize area, const TwipsRect& place) {
    return place.left >= 0 && place.top >= 0 && place.left + place.width <= area.width &&
           place.top + place.height <= area.height;
}

bool overlap(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

}  // namespace

// Rounded down to whole pixels, and scaled with the resolution.
TEST(WindowPlaces, TwipsBecomePixelsAtEachResolution) {
    struct Case {
        TwipsRect place;
        int dpi;
        PixelRect pixels;
    };
    const Case cases[] = {
        {{3060, 1455, 4725, 4470}, 96, {204, 97, 315, 298}},
        {{600, 3840, 2055, 375}, 96, {40, 256, 137, 25}},
        {{600, 3840, 2055, 375}, 192, {80, 512, 274, 50}},
        {{600, 3840, 2055, 375}, 144, {60, 384, 205, 37}},
        {{14, 15, 29, 30}, 96, {0, 1, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pixels(c.place, c.dpi), c.pixels) << c.dpi;
}

// A grown window keeps its place while it shows whole; otherwise it moves up or left, never
// down or right, to half the margin inside the working area, and what is taller than the working
// area less the margin is cut. A window off the top or the left comes onto the area.
TEST(WindowPlaces, GrownWindowFitsTheScreen) {
    struct Case {
        const char* what;
        PixelRect frame;
        ScreenFit fit;
    };
    const PixelRect work{0, 30, 1024, 738};  // a task bar above
    const Case cases[] = {
        {"fits", {249, 190, 276, 400}, {249, 190, 0}},
        {"passes the bottom", {249, 190, 276, 600}, {249, 144, 0}},
        {"too tall", {249, 190, 276, 900}, {249, 54, 210}},
        {"above the area", {249, 10, 276, 400}, {249, 30, 0}},
        {"passes the right", {900, 190, 276, 400}, {724, 190, 0}},
        {"left of the area", {-50, 190, 276, 400}, {0, 190, 0}},
    };
    for (const Case& c : cases) {
        const ScreenFit fit = fitOnScreen(c.frame, work, 48);
        EXPECT_EQ(fit.left, c.fit.left) << c.what;
        EXPECT_EQ(fit.top, c.fit.top) << c.what;
        EXPECT_EQ(fit.cut, c.fit.cut) << c.what;
    }
}

// Every control shows whole in its window's inner area, the main window's at its opened and
// at its smallest size, and no two controls that take input lie on one another. The main
// window's footer is meant to stay hidden below the inner area.
TEST(WindowPlaces, ControlsFitTheirWindowsWithoutCoveringEachOther) {
    using Main = MainWindowDesign;
    using About = AboutBoxDesign;
    using Status = StatusWindowDesign;
    const TwipsSize opened{Main::window.width, Main::window.height};
    for (const TwipsSize area : {opened, Main::smallest}) {
        for (const TwipsRect& control : Main::shownControls)
            EXPECT_TRUE(holds(area, control)) << control.left << ',' << control.top;
        EXPECT_FALSE(holds(area, Main::footerLabel));
    }
    EXPECT_LE(Main::smallest.width, opened.width);
    EXPECT_LE(Main::smallest.height, opened.height);
    EXPECT_TRUE(holds({About::window.width, About::window.height}, About::frame));
    for (const TwipsRect& control : {About::nameLabel, About::versionLabel, About::authorLabel,
                                     About::contactLabel, About::okButton})
        EXPECT_TRUE(holds({About::frame.width, About::frame.height}, control)) << control.top;
    for (const TwipsRect& control : {Status::percentBar, Status::statusText, Status::okButton})
        EXPECT_TRUE(holds({Status::window.width, Status::window.height}, control)) << control.top;

    const TwipsRect inputs[] = {Main::driveList,   Main::folderList,  Main::fileList,
                                Main::aboutButton, Main::closeButton, Main::makeMapButton};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        for (std::size_t j = i + 1; j < std::size(inputs); ++j)
            EXPECT_FALSE(overlap(inputs[i], inputs[j])) << i << " and " << j;
    }
    EXPECT_FALSE(overlap(Status::statusText, Status::okButton));
    EXPECT_FALSE(overlap(Status::percentBar, Status::statusText));
}

TEST(WindowTexts, TextsOfTheWindows) {
    EXPECT_EQ(versionText(), std::string("Version ") + QUENDRAL_EXPECTED_VERSION);
    const std::string email = QUENDRAL_EXPECTED_CONTACT_EMAIL;
    EXPECT_EQ(numberedError(13), "Error # 13.  Please report it to " +
                                     (email.empty() ? "the place you got QUENDRAL from" : email) +
                                     "  .");
    EXPECT_EQ(contactText(), contactText(email, QUENDRAL_EXPECTED_HOME_PAGE));
}

// The contact line holds what the build set, and says where to turn when it set nothing.
TEST(WindowTexts, ContactLineOfEachSetting) {
    struct Case {
        const char* email;
        const char* homePage;
        const char* text;
    };
    const Case cases[] = {
        {"", "", "Send questions and reports to the place you got QUENDRAL from."},
        {"maps@host.test", "", "Email:  maps@host.test"},
        {"", "https://host.test/q", "Internet:  https://host.test/q"},
        {"maps@host.test", "https://host.test/q",
         "Email:  maps@host.test   Internet:  https://host.test/q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contactText(c.email, c.homePage), c.text) << c.email << ' ' << c.homePage;
}

TEST(WindowTexts, PercentTextHasNoDigitsForZero) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "%"}, {7.0f, "7%"}, {46.0f, "46%"}, {100.0f, "100%"}};
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(percentText(percent), text) << percent;
}
