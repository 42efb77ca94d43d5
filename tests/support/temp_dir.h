#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace quendral::testing {

// A path from a name as the program holds it: the bytes themselves on POSIX systems, UTF-8
// on Windows (where a path made from a plain string would read it in the ANSI code page).
inline std::filesystem::path pathOf(const std::string& name) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return name;
#endif
}

// The name of a path as the program holds it, with '/' between its parts on every system.
inline std::string nameOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string utf8 = path.generic_u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.generic_string();
#endif
}

// A fresh folder under the system's temporary folder, removed with everything in it. Names
// given to it and taken from it are as the program holds them (see pathof), with '/' between
// the parts, as the run joins a folder and a file name.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("quendral-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder's own name.
    std::string folder() const { return nameOf(path_); }
    std::string file(const std::string& name) const { return folder() + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(pathOf(file(name)), std::ios::binary);
        out << bytes;
        return file(name);
    }

    std::string read(const std::string& name) const { return readFile(file(name)); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(pathOf(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Names of the files in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            out.push_back(nameOf(entry.path().filename()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace quendral::testing
