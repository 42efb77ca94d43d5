#include "ui/folder_entries.h"

#include <algorithm>
#include <filesystem>

#include "mapbuild/run_files.h"

namespace quendral::ui {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIndent = 2;  // blanks per level
// The list's own folder is indented no further than this many levels, so that its name stays
// readable in the list's width however deep it lies; the folders nearest the root give up
// their steps first.
constexpr std::size_t kDeepestIndent = 8;

// Paths in and out as bytes: UTF-8 on Windows, as the system gives them elsewhere.
fs::path pathOf(const std::string& bytes) {
    return fs::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string bytesOf(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Name order without regard to case; names that differ only in case keep a fixed order.
bool nameBefore(const std::string& a, const std::string& b) {
    const auto caseless = [](char x, char y) { return lower(x) < lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), caseless)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), caseless))
        return false;
    return a < b;
}

// The names in a folder of the entries that pass `keep`, sorted; hidden names are left out.
template <typename Keep>
std::vector<std::string> namesIn(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(pathOf(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = bytesOf(it->path().filename());
        std::error_code kind;
        if (!name.starts_with('.') && keep(*it, kind, name)) names.push_back(name);
    }
    std::ranges::sort(names, nameBefore);
    return names;
}

std::string indented(const std::string& name, std::size_t level) {
    return std::string(level * kIndent, ' ') + name;
}

}  // namespace

std::string cleanFolder(const std::string& folder) {
    std::error_code error;
    fs::path path = fs::absolute(pathOf(folder), error).lexically_normal();
    if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
    return bytesOf(path);
}

std::vector<FolderEntry> folderEntries(const std::string& folder) {
    std::vector<fs::path> chain;
    for (fs::path path = pathOf(folder);; path = path.parent_path()) {
        chain.insert(chain.begin(), path);
        if (!path.has_relative_path()) break;
    }
    const std::size_t flattened = chain.size() - 1 - std::min(chain.size() - 1, kDeepestIndent);
    std::vector<FolderEntry> entries;
    for (const fs::path& path : chain) {
        const std::string name = bytesOf(path.has_relative_path() ? path.filename() : path);
        const std::size_t level = std::max(entries.size(), flattened) - flattened;
        entries.push_back({indented(name, level), bytesOf(path), true});
    }
    const std::size_t level = entries.size() - flattened;
    const auto isFolder = [](const fs::directory_entry& entry, std::error_code& error,
                             const std::string&) { return entry.is_directory(error); };
    for (const std::string& name : namesIn(folder, isFolder))
        entries.push_back({indented(name, level), bytesOf(chain.back() / pathOf(name)), false});
    return entries;
}

std::vector<std::string> pictureNames(const std::string& folder) {
    return namesIn(folder, [](const fs::directory_entry& entry, std::error_code& error,
                              const std::string& name) {
        return namesPicture(name) && entry.is_regular_file(error);
    });
}

std::size_t openRow(const std::vector<FolderEntry>& entries) {
    std::size_t row = 0;
    while (row + 1 < entries.size() && entries[row + 1].open)
        ++row;
    return row;
}

}  // namespace quendral::ui
