#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "map/map_settings.h"

// An old map's settings as they go onto a new map of its own size: into its header, and onto
// each row's tile records as the row is made. A map without settings gives the fresh header
// and leaves every record as the terrain table wrote it.
namespace quendral {

class CarriedSettings {
  public:
    CarriedSettings(const SettingsChoice& choice, int width, int height);

    // The whole header, start positions included: the bytes before the first tile record.
    std::string header() const;

    // Puts the old marks on the row's tile records where the tile's terrain is unchanged, and
    // notes which start positions of the row now lie on ocean.
    void markRow(int row, std::span<char> records);

    // Whether the new map is a round world.
    bool roundWorld() const;

    // What the run says it kept and dropped, one line each, once every row is marked.
    std::vector<std::string> lines() const;

  private:
    bool fits(const StartPosition& start) const;
    int worldShape() const;
    std::string keptLine() const;
    void keepOldTiles(int row, std::span<char> records) const;

    const SettingsChoice& choice_;
    int width_;
    int height_;
    std::array<bool, kStartPositions> onOcean_{};
};

}  // namespace quendral
