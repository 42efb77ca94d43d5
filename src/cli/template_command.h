#pragma once

#include <ostream>
#include <string>

// quendral-convert --template: writes a paint-ready picture instead of converting.
namespace quendral::cli {

// Writes the template of `sizetext` ("50x80") to `path`, telling the user on `out` and
// `errors`. Gives the program's exit status.
int writeTemplate(const std::string& sizeText, const std::string& path, bool force,
                  std::ostream& out, std::ostream& errors);

}  // namespace quendral::cli
