/*
 * Checks the folder-list helpers against real files under a TemporaryDirectory. pictureNames
 * filters a folder's entries, cleanFolder turns any path into an absolute one, and folderEntries
 * with openRow builds the indented rows of the folder list. Each test builds files, folders and
 * links, then compares the helpers' results with exact strings, so the path forms and indent
 * widths are part of what is checked.
 */
#include "ui/folder_entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

using namespace quendral::ui;
using quendral::testing::TemporaryDirectory;

namespace {

// Creates the file, or truncates it, with one byte; the temporary stream closes at the end of the
// statement.
void touch(const std::string& path) {
    std::ofstream(path) << "x";
}

}  // namespace

TEST(FolderEntries, PicturesInAnyCaseSortedWithoutRegardToCase) {
    TemporaryDirectory directory;
    // "c.txt" and "d.bmpx" fail the extension test, and ".hidden.bmp" is left out as a hidden
    // name; the extension matches in any case.
    for (const char* name : {"b.bmp", "A.BMP", "c.txt", "d.bmpx", ".hidden.bmp", "C.Bmp"})
        touch(directory.file(name));
    std::filesystem::create_directory(directory.file("folder.bmp"));
    // link.bmp leads to a real file and is listed; broken.bmp leads nowhere and folder.bmp is a
    // folder, so neither is listed.
    std::filesystem::create_symlink(directory.file("b.bmp"), directory.file("link.bmp"));
    std::filesystem::create_symlink(directory.file("gone"), directory.file("broken.bmp"));
    EXPECT_EQ(pictureNames(directory.folder()),
              (std::vector<std::string>{"A.BMP", "b.bmp", "C.Bmp", "link.bmp"}));
    // A folder that is not there gives an empty list rather than an error.
    EXPECT_TRUE(pictureNames(directory.file("nowhere")).empty());
}

TEST(FolderEntries, TheChainDownToTheFolderThenItsFolders) {
    TemporaryDirectory directory;
    for (const char* name : {"maps/Zeta", "maps/alpha", "maps/.hidden"})
        std::filesystem::create_directories(directory.file(name));
    touch(directory.file("maps/file"));
    const std::string maps = cleanFolder(directory.file("maps"));
    const std::vector<FolderEntry> entries = folderEntries(maps);
    // At least "/", "maps" and its two visible subfolders.
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries.front().text, "/");
    EXPECT_EQ(entries.front().path, "/");
    const std::size_t open = openRow(entries);
    // Exactly two rows follow the open folder: the hidden folder and the plain file give none.
    ASSERT_EQ(open, entries.size() - 3);
    EXPECT_EQ(entries[open].path, maps);
    EXPECT_EQ(entries[open].text, std::string(2 * open, ' ') + "maps");
    const std::string inside(2 * (open + 1), ' ');
    EXPECT_EQ(entries[open + 1].text, inside + "alpha");
    EXPECT_EQ(entries[open + 1].path, maps + "/alpha");
    EXPECT_FALSE(entries[open + 1].open);
    // "Zeta" after "alpha": folders sort without regard to case.
    EXPECT_EQ(entries[open + 2].text, inside + "Zeta");
}

// However deep the folder, its indent is capped: the folders nearest it keep their steps, those
// nearest the root share the left edge, and the folders inside stay one step further in.
TEST(FolderEntries, DeepFoldersHaveACappedIndent) {
    TemporaryDirectory directory;
    std::string deep = cleanFolder(directory.folder());
    for (int level = 1; level <= 30; ++level)
        deep += "/level" + std::to_string(level);
    std::filesystem::create_directories(deep + "/inside");
    const std::vector<FolderEntry> entries = folderEntries(deep);
    const std::size_t open = openRow(entries);
    ASSERT_EQ(open + 2, entries.size());
    const auto indent = [&](std::size_t row) { return entries[row].text.find_first_not_of(' '); };
    // The open folder's indent is capped at 16 spaces, eight steps of two, and its inner folder is
    // one step further in at 18.
    EXPECT_EQ(entries[open].text, std::string(16, ' ') + "level30");
    EXPECT_EQ(entries[open + 1].text, std::string(18, ' ') + "inside");
    EXPECT_EQ(indent(0), 0u);
    EXPECT_EQ(indent(open - 8), 0u);
    // Worked: only the eight rows up to and including open each add a step, so rows open-7 to open
    // sit at 2 to 16 spaces, and row open-8 and every row before it stay at 0.
    for (std::size_t row = 1; row <= open; ++row)
        EXPECT_EQ(indent(row), row + 8 > open ? indent(row - 1) + 2 : 0u) << row;
}

TEST(FolderEntries, CleanFoldersAreAbsoluteWithoutDotsOrEndingSeparators) {
    TemporaryDirectory directory;
    const std::string root = cleanFolder(directory.folder());
    // "." and ".." are resolved and the trailing separator dropped, so "a/../b/./" becomes "/b"
    // under the root.
    EXPECT_EQ(cleanFolder(directory.folder() + "/a/../b/./"), root + "/b");
    EXPECT_EQ(cleanFolder("/"), "/");
    // ".." above the root stays at "/"; a relative name is made absolute.
    EXPECT_EQ(cleanFolder("/.."), "/");
    EXPECT_EQ(cleanFolder("relative").front(), '/');
}
