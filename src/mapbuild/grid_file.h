#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "format/grid_layout.h"
#include "mapbuild/progress.h"
#include "platform/buffered_file.h"
#include "platform/failure.h"
#include "platform/file_lock.h"
#include "platform/folder.h"

// The terrain grid file: one terrain value per pixel as text, at a place fixed by the
// picture's width, so that pixels can be written in whatever order the picture stores them.
// Its layout is format/grid_layout.h's; this file writes it and reads it back.
namespace quendral {

// The grid file while a run writes it. Its lock is held from its creation until the map is
// in place, across the closing of the file.
struct GridWriter {
    std::string path;
    int width = 0;
    int height = 0;
    GridLayout layout;
    std::int64_t dataStart = 0;  // where the first row begins, after the header line
    platform::FileLock lock;
    platform::BufferedFile file;
};

// Creates (or reuses) the grid file at `path` in `folder` for a picture of `width` by
// `height`, locks it, fixes its layout and writes its header line. Every cell starts as 0,
// so that pixels the picture never places, and an earlier run's leftovers in a reused file,
// read as terrain 0. The file is open in `grid` once it was created, also when a later step
// fails.
platform::Status initset(GridWriter& grid, const platform::Folder& folder, const std::string& path,
                         int width, int height, const platform::Faults& faults);

// Writes `values` as the terrain values of the pixels from column x of row y (row 0 at the
// top) rightwards, and advances the progress value a step for each: the decoders hand over a
// run of pixels at a time. Cells outside the picture and values of more than three digits
// are ignored.
platform::Status wset(GridWriter& grid, Progress& progress, int x, int y,
                      std::span<const std::uint16_t> values);

struct GridSize {
    int width = 0;
    int height = 0;
};

// Reads a closed grid file back, field by field as any text of comma- and line-separated
// numbers reads, and a row at once where the row is exactly as the writer lays it out.
class GridReader {
  public:
    GridReader(platform::BufferedFile file, std::string path)
        : file_(std::move(file)), path_(std::move(path)) {}

    // The header line's size. Only a grid of a picture within the limits can come from a run.
    MayFail<GridSize> readSize();
    // The next row's values, as many as `values` holds: a field's number, or 0 for a number
    // outside 0 to 999. `read` counts the cells read, also when the row fails.
    MayFail<void> readRow(const GridLayout& layout, std::span<std::uint16_t> values,
                          std::size_t& read);

    platform::Status close() { return file_.close(); }

  private:
    // The next comma- or line-separated field, blanks before it skipped; an empty line is one
    // empty field. A view valid until the file is next used.
    MayFail<void> nextField(std::string_view& field);
    // A field that may straddle the read-ahead window, gathered into field_.
    Expected<bool, platform::FileError> gatherField();
    Unexpected<Failure> damaged() const;

    platform::BufferedFile file_;
    std::string path_;
    std::string field_;
};

}  // namespace quendral
