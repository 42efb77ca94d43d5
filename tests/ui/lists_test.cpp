#include "ui/lists.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/temp_dir.h"
#include "ui/folder_entries.h"

using namespace quendral::ui;
using quendral::testing::TemporaryDirectory;

namespace {

// Drives that are folders of the test; some fail with a given error number, and folders that
// are not there fail as they would.
class FakeDrives : public DriveSystem {
  public:
    std::vector<std::string> roots;
    std::map<std::string, int> failures;

    std::vector<std::string> drives() const override { return roots; }
    int openFolder(const std::string& folder) const override {
        if (const auto failure = failures.find(folder); failure != failures.end())
            return failure->second;
        return std::filesystem::is_directory(folder) ? 0 : ENOENT;
    }
};

class ListsTest : public ::testing::Test {
  protected:
    ListsTest() {
        for (const char* name : {"good/maps", "empty", "locked", "usb/maps", "other"})
            std::filesystem::create_directories(directory_.file(name));
        drives_.roots = {top(), at("good"), at("empty"), at("locked"), at("gone"), at("usb")};
        drives_.failures = {{at("empty"), ENOMEDIUM}, {at("locked"), EACCES}};
    }
    std::string top() const { return cleanFolder(directory_.folder()); }
    std::string at(const char* name) const { return top() + "/" + name; }

    TemporaryDirectory directory_;
    FakeDrives drives_;
};

TEST_F(ListsTest, StartOnTheDriveThatHoldsTheFolder) {
    const Lists lists = startLists(drives_, at("usb/maps"));
    EXPECT_EQ(lists.drive, at("usb"));
    EXPECT_EQ(lists.folder, at("usb/maps"));
    EXPECT_EQ(lists.startDrive, at("usb"));
    // A folder that cannot be read starts the lists on the root, a drive of its own.
    drives_.roots = {at("usb")};
    const Lists fallback = startLists(drives_, at("nowhere"));
    EXPECT_EQ(fallback.folder, "/");
    EXPECT_EQ(fallback.drive, "/");
    EXPECT_EQ(fallback.drives, (std::vector<std::string>{at("usb"), "/"}));
}

TEST_F(ListsTest, DriveRecovery) {
    struct Case {
        std::vector<const char*> choices;
        std::vector<std::string> messages;
        const char* drive;  // where the lists end; "" for the start drive
    };
    const std::string empty(kDriveEmpty);
    const Case cases[] = {
        {{"empty"}, {empty}, ""},
        {{"locked"}, {numberedError(13)}, ""},
        {{"good", "empty"}, {empty}, ""},  // back to the start, not the drive before
        {{"gone"}, {empty}, ""},
        {{"empty", "good", "gone", "good"}, {empty, empty}, "good"},
    };
    for (const Case& test : cases) {
        Lists lists = startLists(drives_, top());
        std::vector<std::string> messages;
        for (const char* choice : test.choices) {
            if (auto message = chooseDrive(lists, drives_, at(choice)))
                messages.push_back(*message);
        }
        const std::string drive = *test.drive == '\0' ? top() : at(test.drive);
        EXPECT_EQ(messages, test.messages) << test.choices.back();
        EXPECT_EQ(lists.drive, drive);
        EXPECT_EQ(lists.folder, drive);
    }
}

TEST_F(ListsTest, DrivesKeepTheirFoldersAndFollowTheFolder) {
    Lists lists = startLists(drives_, at("usb/maps"));
    EXPECT_EQ(chooseDrive(lists, drives_, top()), std::nullopt);
    EXPECT_EQ(openFolder(lists, drives_, at("other")), 0);
    EXPECT_EQ(chooseDrive(lists, drives_, at("usb")), std::nullopt);
    EXPECT_EQ(lists.folder, at("usb/maps"));
    // Walking up past the drive's root reaches the other drive, not its remembered folder.
    EXPECT_EQ(openFolder(lists, drives_, at("usb/..")), 0);
    EXPECT_EQ(lists.drive, top());
    EXPECT_EQ(lists.folder, top());
    // A remembered folder that has gone gives way to the drive's root, without a message.
    std::filesystem::remove(directory_.file("usb/maps"));
    EXPECT_EQ(chooseDrive(lists, drives_, at("usb")), std::nullopt);
    EXPECT_EQ(lists.folder, at("usb"));
    EXPECT_EQ(openFolder(lists, drives_, at("nowhere")), ENOENT);
    EXPECT_EQ(lists.folder, at("usb"));
}

TEST_F(ListsTest, AnUnreadableStartDriveEndsOnTheRoot) {
    Lists lists = startLists(drives_, top());
    drives_.failures[top()] = EIO;
    EXPECT_EQ(chooseDrive(lists, drives_, at("empty")), std::string(kDriveEmpty));
    EXPECT_EQ(lists.drive, "/");
    EXPECT_EQ(lists.folder, "/");
    EXPECT_EQ(lists.drives.front(), "/");
}

TEST_F(ListsTest, AVanishedCurrentDriveStaysUntilLeft) {
    Lists lists = startLists(drives_, at("usb"));
    drives_.roots = {top()};
    refreshDrives(lists, drives_);
    EXPECT_EQ(lists.drives, (std::vector<std::string>{top(), at("usb")}));
    EXPECT_EQ(lists.drive, at("usb"));
}

// A picture that is not there is said with the path as given: bytes that are not UTF-8 as the
// file list shows them.
TEST_F(ListsTest, APictureOpensItsFolder) {
    std::ofstream(directory_.file("good/maps/isle.bmp")) << "x";
    Lists lists = startLists(drives_, top());
    const auto isle = openPicture(lists, drives_, at("good/maps/isle.bmp"));
    ASSERT_TRUE(isle);
    EXPECT_EQ(*isle, "isle.bmp");
    EXPECT_EQ(lists.folder, at("good/maps"));
    EXPECT_EQ(lists.drive, at("good"));
    const auto none = openPicture(lists, drives_, at("good/maps/caf\xe9.bmp"));
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "Could not select " + at("good/maps/caf\\xe9.bmp") +
                                ": its folder holds no picture of that name.");
    const auto nowhere = openPicture(lists, drives_, at("nowhere/isle.bmp"));
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error(),
              "Could not select " + at("nowhere/isle.bmp") + ": its folder cannot be read.");
    EXPECT_EQ(lists.folder, at("good/maps"));
}

}  // namespace
