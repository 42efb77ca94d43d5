#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/replace_question.h"

// quendral-convert --to-picture: turns existing maps back into pictures to paint on.
namespace quendral::cli {

// Writes MAP.bmp beside each MAP.mp, a template picture of the map's terrain, telling the user
// on `out` and `errors`. An existing picture is replaced only when `replacing` allows it.
// Gives the program's exit status.
int writePictures(const std::vector<std::string>& maps, Replacing& replacing, std::ostream& out,
                  std::ostream& errors);

}  // namespace quendral::cli
