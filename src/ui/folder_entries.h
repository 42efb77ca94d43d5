#pragma once

#include <string>
#include <vector>

// What the folder and file lists show for a folder, read with the standard library. Names stay
// the bytes the system gave.
namespace quendral::ui {

struct FolderEntry {
    std::string text;   // the name, indented by its level
    std::string path;   // where choosing the entry leads
    bool open = false;  // one of the folders down to the list's own, drawn as an open folder
};

// A folder as the lists write it: absolute, without "." or "..", and with no separator at the
// end but the root's.
std::string cleanFolder(const std::string& folder);

// The chain of folders from the root down to the folder, open, then the folders inside it one
// level deeper, sorted without regard to case; hidden folders are left out.
std::vector<FolderEntry> folderEntries(const std::string& folder);

// The folder's pictures: files (or links to files) named "*.bmp" in any case, sorted without
// regard to case; hidden files are left out. Empty when the folder cannot be read.
std::vector<std::string> pictureNames(const std::string& folder);

// The entries of the folder's list that the folder itself has: the last open one.
std::size_t openRow(const std::vector<FolderEntry>& entries);

}  // namespace quendral::ui
