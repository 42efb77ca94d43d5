// What the file layer promises on Windows, as far as Wine can show it: links are shown
// through an injected fault elsewhere; folders, devices, second names and a second run are
// real here.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/buffered_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/wide_names.h"
#include "support/temp_dir.h"

namespace quendral::platform {
namespace {

using testing::TemporaryDirectory;

TEST(WindowsFiles, TheLockRefusesFoldersDevicesAndSecondNames) {
    TemporaryDirectory directory;
    directory.write("notes.txt", "the user's notes");
    ASSERT_TRUE(::CreateDirectoryW(widen(directory.file("folder.DAT")).c_str(), nullptr));
    ASSERT_TRUE(::CreateHardLinkW(widen(directory.file("hard.DAT")).c_str(),
                                  widen(directory.file("notes.txt")).c_str(), nullptr));
    for (const std::string& path :
         {directory.file("folder.DAT"), directory.file("hard.DAT"), std::string{"NUL"}}) {
        auto lock = FileLock::take(path);
        ASSERT_FALSE(lock) << path;
        EXPECT_EQ(lock.error().problem, FileProblem::linked) << path;
    }
    EXPECT_EQ(directory.read("notes.txt"), "the user's notes");
}

TEST(WindowsFiles, OneRunAtATimeAndTheGridGoesWithItsLock) {
    TemporaryDirectory directory;
    const std::string grid = directory.file("isle.DAT");
    auto first = FileLock::take(grid);
    ASSERT_TRUE(first);
    auto second = FileLock::take(grid);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().problem, FileProblem::busy);
    // Neither deleted nor renamed while it is locked.
    EXPECT_FALSE(::DeleteFileW(widen(grid).c_str()));
    EXPECT_FALSE(::MoveFileW(widen(grid).c_str(), widen(directory.file("moved.DAT")).c_str()));

    ASSERT_TRUE(first->remove());
    EXPECT_FALSE(exists(grid));
    EXPECT_TRUE(FileLock::take(grid)) << "free again once removed";
}

// Windows finds a run's files by their paths: the run holds their folder, so that no one can
// rename it, or put a link in its place, until the run and its files let go.
TEST(WindowsFiles, AHeldFolderCannotBeRenamedUntilLetGo) {
    TemporaryDirectory directory;
    ASSERT_TRUE(::CreateDirectoryW(widen(directory.file("pictures")).c_str(), nullptr));
    const std::wstring pictures = widen(directory.file("pictures"));
    const std::wstring moved = widen(directory.file("moved"));
    {
        auto folder = Folder::of(directory.file("pictures/isle.bmp"), "open");
        ASSERT_TRUE(folder);
        auto lock = FileLock::take(*folder, directory.file("pictures/isle.DAT"));
        ASSERT_TRUE(lock);
        *folder = Folder{};  // the run lets go of its own copy first
        EXPECT_FALSE(::MoveFileW(pictures.c_str(), moved.c_str())) << "the lock keeps it";
        EXPECT_TRUE(lock->remove());
    }
    EXPECT_TRUE(::MoveFileW(pictures.c_str(), moved.c_str())) << "free once let go";
}

// Paths as Windows users write them, with names beyond Latin-1, reach the same files.
TEST(WindowsFiles, BackslashesSlashesAndNonLatinNames) {
    TemporaryDirectory directory;
    const std::string folder = directory.path().string();  // backslashes
    std::string slashed = folder;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string name =
        "\xc3\xad"
        "sland-\xe5\xb3\xb6.mp";  // íland-島.mp
    ASSERT_TRUE(saveFile(folder + "\\" + name, "first", false));
    EXPECT_TRUE(exists(slashed + "/" + name));
    const std::wstring wide = widen(folder) + L"\\\u00edsland-\u5cf6.mp";
    EXPECT_NE(::GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(narrow(widen(name)), name);

    auto file = BufferedFile::openForReading(slashed + "/" + name);
    ASSERT_TRUE(file);
    auto read = file->read(10);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "first");
    ASSERT_TRUE(file->close());

    auto kept = saveFile(slashed + "/" + name, "second", false);
    ASSERT_FALSE(kept);
    EXPECT_EQ(kept.error().problem, FileProblem::appeared);
    ASSERT_TRUE(saveFile(slashed + "/" + name, "second", true));
    auto length = fileLength(folder + "\\" + name);
    ASSERT_TRUE(length);
    EXPECT_EQ(*length, 6);
    EXPECT_EQ(directory.names().size(), 1u) << "no temporary name is left";
}

TEST(WindowsFiles, PicturesMustBeFiles) {
    TemporaryDirectory directory;
    for (const std::string& path : {directory.path().string(), std::string{"NUL"}}) {
        auto opened = BufferedFile::openForReading(path);
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.error().problem, FileProblem::notRegular) << path;
    }
    auto missing = BufferedFile::openForReading(directory.file("missing.bmp"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().reason, "No such file or directory");
}

// The old map is read only from a file: a folder or a device is none, and a link (where Wine
// can make one) is never followed. The owner is not asked on Windows.
TEST(WindowsFiles, OnlyAFileIsReadAsTheUsersOwn) {
    TemporaryDirectory directory;
    directory.write("own.mp", "the user's map");
    auto own = BufferedFile::openOwnForReading(Folder{}, directory.file("own.mp"));
    ASSERT_TRUE(own);
    auto read = own->read(100);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "the user's map");
    for (const std::string& path : {directory.path().string(), std::string{"NUL"}}) {
        auto opened = BufferedFile::openOwnForReading(Folder{}, path);
        ASSERT_FALSE(opened) << path;
        EXPECT_EQ(opened.error().problem, FileProblem::notRegular) << path;
    }
    // Wine's CreateSymbolicLinkW says it made the link, and makes none.
    const std::wstring link = widen(directory.file("link.mp"));
    (void)::CreateSymbolicLinkW(link.c_str(), widen(directory.file("own.mp")).c_str(),
                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "this system makes no links";
    }
    auto linked = BufferedFile::openOwnForReading(Folder{}, directory.file("link.mp"));
    ASSERT_FALSE(linked);
    EXPECT_EQ(linked.error().problem, FileProblem::linked);
}

}  // namespace
}  // namespace quendral::platform
