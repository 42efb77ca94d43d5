#pragma once

#include <optional>
#include <string_view>

// How a preview lays the map's tiles out. Shared by the command line, which reads it from
// --preview=STYLE, and the preview, which draws it.
namespace quendral::cli {

enum class PreviewStyle {
    game,  // staggered rows of diamonds, as the game shows the map
    flat,  // one square per tile, as the map was painted
};

inline std::optional<PreviewStyle> previewStyleNamed(std::string_view name) {
    if (name == "game") return PreviewStyle::game;
    if (name == "flat") return PreviewStyle::flat;
    return std::nullopt;
}

}  // namespace quendral::cli
