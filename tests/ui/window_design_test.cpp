#include "ui/window_design.h"

#include <gtest/gtest.h>

#include "ui/lists.h"

using namespace quendral::ui;

TEST(WindowDesign, PlacesInPixelsAtEachResolution) {
    EXPECT_EQ(pixels(MainWindowDesign::window), (PixelRect{204, 97, 315, 298}));
    EXPECT_EQ(pixels(MainWindowDesign::makeMapButton), (PixelRect{40, 256, 137, 25}));
    EXPECT_EQ(pixels(StatusWindowDesign::percentBar), (PixelRect{8, 16, 257, 25}));
    // Twice the resolution, twice the pixels; rounded down as at 96 dots per inch.
    EXPECT_EQ(pixels(MainWindowDesign::makeMapButton, 192), (PixelRect{80, 512, 274, 50}));
    EXPECT_EQ(twips(14), 0);
}

// The least inner area shows every control but the hidden footer, and the designed window is
// no smaller than it.
TEST(WindowDesign, SmallestMainWindowHoldsEveryShownControl) {
    using Design = MainWindowDesign;
    EXPECT_EQ(Design::smallest.width, 3600 + 975 + 120);
    EXPECT_EQ(Design::smallest.height, 3840 + 375 + 120);
    EXPECT_LE(Design::smallest.width, Design::window.width);
    EXPECT_LE(Design::smallest.height, Design::window.height);
    EXPECT_GT(Design::footerLabel.top + Design::footerLabel.height, Design::smallest.height);
}

TEST(WindowDesign, TextsOfTheWindows) {
    EXPECT_EQ(versionText(), std::string("Version ") + QUENDRAL_EXPECTED_VERSION);
    const std::string email = QUENDRAL_EXPECTED_CONTACT_EMAIL;
    EXPECT_EQ(numberedError(13), "Error # 13.  Please report it to " +
                                     (email.empty() ? "the place you got QUENDRAL from" : email) +
                                     "  .");
    EXPECT_EQ(contactText(), contactText(email, QUENDRAL_EXPECTED_HOME_PAGE));
    EXPECT_EQ(MainWindowDesign::tabOrder.front(), MainWindowDesign::Control::makeMapButton);
}

// The contact line holds what the build set, and says where to turn when it set nothing.
TEST(WindowDesign, ContactLineOfEachSetting) {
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

TEST(WindowDesign, PercentTextHasNoDigitsForZero) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "%"}, {7.0f, "7%"}, {46.0f, "46%"}, {100.0f, "100%"}};
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(percentText(percent), text) << percent;
}
