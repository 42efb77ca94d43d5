#pragma once

#include <string>
#include <string_view>

// The names of a run's files, which lie beside the picture and share its name up to the
// extension: isle.bmp gives the map isle.mp, the grid isle.DAT that the run fills on the way,
// and the drawn map isle.preview.png. A map names the same files: isle.mp gives isle.bmp.
namespace quendral {

struct RunFiles {
    std::string base;  // the path without its extension
    std::string picture;
    std::string map;
    std::string grid;
    std::string preview;
};

// The files of the picture at `picturePath`, which keeps its spelling. Its last four
// characters are cut as its extension whatever they are, so that "ISLE.BMP" gives "ISLE.mp";
// the front ends check the extension before they ask.
RunFiles filesOfPicture(std::string_view picturePath);

// The files of the map at `mapPath`, which keeps its spelling; its last three characters are
// cut as its extension.
RunFiles filesOfMap(std::string_view mapPath);

// Whether a path ends in ".bmp", in any case.
bool namesPicture(std::string_view path);

// Whether a path ends in ".mp", in any case.
bool namesMap(std::string_view path);

}  // namespace quendral
