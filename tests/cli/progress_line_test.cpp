#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/console_host.h"
#include "cli/printable.h"

namespace quendral::cli {
namespace {

TEST(ProgressLine, BarFillsWithThePercentage) {
    EXPECT_EQ(progressLine("isle.bmp", 0, 10), "isle.bmp [..........]   0%");
    EXPECT_EQ(progressLine("isle.bmp", 48, 10), "isle.bmp [####......]  48%");
    EXPECT_EQ(progressLine("isle.bmp", 100, 10), "isle.bmp [##########] 100%");
}

// However narrow the terminal, the line stays short of its last column, so it never wraps
// and leaves stale lines behind; the end of the name, and the percentage, stay in sight.
TEST(ProgressLine, FitsTheTerminal) {
    const std::string name = "a-very-long-folder-name/with-a-long-picture-name-in-it.bmp";
    for (int width = 10; width <= 200; ++width) {
        const std::string line = fittedLine(name, 35, width);
        ASSERT_LT(static_cast<int>(columns(line)), width) << width;
        ASSERT_EQ(line.substr(line.size() - 4), " 35%") << width;
    }
    EXPECT_EQ(fittedLine("isle.bmp", 50, 80), progressLine("isle.bmp", 50, 30));
    EXPECT_EQ(fittedLine(name, 50, 40), "...ure-name-in-it.bmp [#####.....]  50%");
    EXPECT_EQ(fittedLine("caf\xc3\xa9.bmp", 0, 30), "caf\xc3\xa9.bmp [.............]   0%");
}

// A map that appears while the run works is kept without --force, and the user is told.
TEST(ConsoleHost, KeepsAMapThatAppearedUnlessForced) {
    for (const bool force : {false, true}) {
        std::ostringstream errors;
        ConsoleHost host(errors, false, force);
        host.select("maps/isle.bmp", 80);
        EXPECT_EQ(
            host.askOkCancel("maps/isle.mp already exists.  Overwrite this file?", "Overwrite?"),
            force);
        EXPECT_EQ(errors.str(), force ? ""
                                      : "maps/isle.bmp: maps/isle.mp appeared while the picture "
                                        "was converted; kept (use --force to replace it).\n");
    }
}

TEST(PathStyle, TheNameStartsAfterTheFolders) {
    const std::pair<std::string, std::string> windows[] = {
        {"C:\\maps\\isle.bmp", "isle.bmp"},
        {"maps\\isle.bmp", "isle.bmp"},
        {"C:/maps/isle.bmp", "isle.bmp"},
        {"maps/old\\isle.bmp", "isle.bmp"},
        {"C:isle.bmp", "isle.bmp"},
        {"isle.bmp", "isle.bmp"},
        {"\\\\server\\share\\isle.bmp", "isle.bmp"},
    };
    for (const auto& [path, name] : windows) {
        EXPECT_EQ(path.substr(platform::nameStart(path, PathStyle::windows)), name) << path;
    }
    const std::pair<std::string, std::string> posix[] = {
        {"maps/isle.bmp", "isle.bmp"},
        {"/home/me/isle.bmp", "isle.bmp"},
        {"maps\\isle.bmp", "maps\\isle.bmp"},  // a backslash is part of a POSIX name
        {"C:isle.bmp", "C:isle.bmp"},
    };
    for (const auto& [path, name] : posix) {
        EXPECT_EQ(path.substr(platform::nameStart(path, PathStyle::posix)), name) << path;
    }
}

// The progress line shows the picture's name, after the folders of a Windows path.
TEST(ConsoleHost, ProgressShowsTheNameOfAWindowsPath) {
    std::ostringstream errors;
    ConsoleHost host(errors, true, false);
    host.select("C:\\maps\\isle.bmp", 80, PathStyle::windows);
    host.updateprogress(50);
    const std::string line = progressLine("isle.bmp", 50, 30);
    EXPECT_EQ(errors.str(), "\r" + line);
    host.hideProgress();
    EXPECT_EQ(errors.str(), "\r" + line + clearLine(static_cast<int>(columns(line))));
}

}  // namespace
}  // namespace quendral::cli
