#pragma once

// How a preview lays the map's tiles out. Shared by the command line, which reads it from
// --preview=STYLE, and the preview module, which draws it.
namespace quendral::cli {

enum class PreviewStyle {
    game,  // staggered rows of diamonds, as the game shows the map
    flat,  // one square per tile, as the map was painted
};

}  // namespace quendral::cli
