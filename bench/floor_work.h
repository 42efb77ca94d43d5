#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "format/grid_layout.h"
#include "support/picture_size.h"

// The file-system work of one conversion done with whole-buffer input and output and nothing
// per pixel: what the conversion's own file input and output cost at the least.
namespace quendral::bench {

// Bytes of the grid file and of the map file for a width x height picture.
inline std::int64_t gridLength(long width, long height) {
    const auto header = std::to_string(width).size() + std::to_string(height).size() + 4;
    return static_cast<std::int64_t>(header) +
           std::int64_t{height} * gridLayout(static_cast<int>(width)).rowLength;
}

inline std::int64_t mapLength(long width, long height) {
    return 98 + 6 * std::int64_t{width} * height;
}

inline bool readWhole(const std::string& path, std::string& bytes) {
    const int fileDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fileDescriptor < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fileDescriptor, &info) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        ok = ::read(fileDescriptor, bytes.data(), bytes.size()) ==
             static_cast<ssize_t>(bytes.size());
    }
    return ::close(fileDescriptor) == 0 && ok;
}

inline bool writeWhole(int fileDescriptor, const std::string& bytes, bool flush = false) {
    bool ok =
        ::write(fileDescriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (flush) ok = ::fsync(fileDescriptor) == 0 && ok;
    return ::close(fileDescriptor) == 0 && ok;
}

// Flushes the folder of `path`, as the conversion does once its map has its name.
inline bool syncFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const int fileDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fileDescriptor < 0) return false;
    const bool ok = ::fsync(fileDescriptor) == 0;
    return ::close(fileDescriptor) == 0 && ok;
}

// Buffers kept from one picture to the next, so that the floor moves bytes and does not
// wait for fresh memory.
struct FloorBuffers {
    std::string picture;
    std::string grid;
    std::string map;
    std::string oldMap;
};

// For `base`.bmp: reads the picture, writes `base`.DAT of the grid's length and reads it
// back, reads the map it replaces whole (as the conversion does for its settings), writes
// `base`.mp under a temporary name, flushed to disk, that then takes the map's
// place with its folder flushed (as the conversion commits its map), and deletes the
// grid-sized file.
inline bool floorWork(const std::string& base, FloorBuffers& buffers) {
    if (!readWhole(base + ".bmp", buffers.picture)) return false;
    const auto [width, height] = testing::declaredSize(buffers.picture);
    if (width == 0) return false;
    const std::string gridPath = base + ".DAT";
    buffers.grid.resize(static_cast<std::size_t>(gridLength(width, height)), ' ');
    const int gridDescriptor =
        ::open(gridPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (gridDescriptor < 0 || !writeWhole(gridDescriptor, buffers.grid)) return false;
    if (!readWhole(gridPath, buffers.grid)) return false;

    const std::string mapPath = base + ".mp";
    if (::access(mapPath.c_str(), F_OK) == 0 && !readWhole(mapPath, buffers.oldMap)) return false;
    std::string temporary = mapPath + ".tmp-XXXXXX";
    const int mapDescriptor = ::mkstemp(temporary.data());
    buffers.map.resize(static_cast<std::size_t>(mapLength(width, height)), '\xFF');
    if (mapDescriptor < 0 || !writeWhole(mapDescriptor, buffers.map, true)) return false;
    if (std::rename(temporary.c_str(), mapPath.c_str()) != 0 || !syncFolder(mapPath)) return false;
    return ::unlink(gridPath.c_str()) == 0;
}

}  // namespace quendral::bench
