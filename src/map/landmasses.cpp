#include "map/landmasses.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <utility>

namespace quendral {
namespace {

// Which landmass each tile joins, as a forest of tiles whose roots stand for their landmass.
// A parent always lies before its child, so a root is its landmass's first tile. The forest is
// kept in the narrowest integers a map's tiles fit: a buffer past the allocator's threshold for
// its own pages cost more in page faults than the counting itself.
template <typename Index>
struct Forest {
    std::vector<Index> parent;

    Index root(Index tile) {
        while (parent[static_cast<std::size_t>(tile)] != tile) {
            Index& up = parent[static_cast<std::size_t>(tile)];
            up = parent[static_cast<std::size_t>(up)];  // halves the path for the next look
            tile = up;
        }
        return tile;
    }
    // Joins the landmass whose root is `mine` with the one of `tile`; gives the joined root.
    Index join(Index mine, Index tile) {
        const Index other = root(tile);
        if (other == mine) return mine;
        parent[static_cast<std::size_t>(std::max(mine, other))] = std::min(mine, other);
        return std::min(mine, other);
    }
};

// Each land tile is joined to its neighbours before it in reading order: west, north-west,
// north-east and two rows up. Between them they name every pair of neighbours once, with no
// list of tiles still to visit. Neighbours already joined through another are passed over:
// the north-west one is the west one's neighbour too, the north-east one the north-west one's,
// and the one two rows up both of theirs; in a solid landmass one join a tile is left.
template <typename Index>
class LandJoiner {
  public:
    LandJoiner(const MapTiles& map, const TileLayout& layout)
        : map_(map), layout_(layout), forest_{std::vector<Index>(map.terrain.size())} {
        for (std::size_t tile = 0; tile < forest_.parent.size(); ++tile)
            forest_.parent[tile] = static_cast<Index>(tile);
    }

    // By row and column: a division for each tile's place cost more than the joining.
    Forest<Index> joinAll() {
        for (int row = 0, tile = 0; row < layout_.height; ++row) {
            Index westRoot = -1;  // the root of the tile before, in this row; -1 for ocean
            for (int column = 0; column < layout_.width; ++column, ++tile)
                westRoot = land(tile) ? joinTile(row, column, tile, westRoot) : Index{-1};
        }
        return std::move(forest_);
    }

  private:
    bool land(int tile) const {
        return tile >= 0 && isLand(map_.terrain[static_cast<std::size_t>(tile)]);
    }

    // Joins a land tile to its earlier neighbours; gives its root.
    Index joinTile(int row, int column, int tile, Index westRoot) {
        // Its own root, but for the east edge of a round world, joined at its row's start.
        Index mine = static_cast<Index>(tile);
        if (layout_.round && column + 1 == layout_.width) mine = forest_.root(mine);
        const int doubled = 2 * column + row % 2;
        // Away from the edges the neighbours lie at fixed steps, with nothing to check.
        const bool inside = row >= 2 && column >= 1 && column + 1 < layout_.width;
        const int rowAbove = tile - layout_.width - 1 + row % 2;  // the north-west one
        // The east edge, west of a round world's first column, is not joined yet.
        const bool westDone = westRoot >= 0;
        if (westDone) {
            mine = forest_.join(mine, westRoot);
        } else if (const int west = layout_.tileAt(doubled - 2, row); land(west)) {
            mine = forest_.join(mine, static_cast<Index>(west));
        }
        const int northWest = inside ? rowAbove : layout_.tileAt(doubled - 1, row - 1);
        const int northEast = inside ? rowAbove + 1 : layout_.tileAt(doubled + 1, row - 1);
        const bool landNorthWest = land(northWest);
        const bool landNorthEast = land(northEast);
        if (landNorthWest && !westDone) mine = forest_.join(mine, static_cast<Index>(northWest));
        if (landNorthEast && !landNorthWest)
            mine = forest_.join(mine, static_cast<Index>(northEast));
        if (landNorthWest || landNorthEast) return mine;
        const int above = inside ? tile - 2 * layout_.width : layout_.tileAt(doubled, row - 2);
        return land(above) ? forest_.join(mine, static_cast<Index>(above)) : mine;
    }

    const MapTiles& map_;
    const TileLayout layout_;  // a copy, which the forest's writes cannot be taken to change
    Forest<Index> forest_;
};

template <typename Index>
Forest<Index> joinLand(const MapTiles& map, const TileLayout& layout) {
    return LandJoiner<Index>(map, layout).joinAll();
}

template <typename Index>
std::vector<int> sizesIn(const MapTiles& map, const TileLayout& layout) {
    Forest<Index> forest = joinLand<Index>(map, layout);
    // In reading order each tile's parent is already marked with its landmass, as ~number: a
    // root starts a landmass, every other tile joins its parent's.
    std::vector<int> sizes;
    std::vector<Index>& mark = forest.parent;
    const int tiles = static_cast<int>(map.terrain.size());
    for (int tile = 0; tile < tiles; ++tile) {
        if (!isLand(map.terrain[static_cast<std::size_t>(tile)])) continue;
        const Index up = mark[static_cast<std::size_t>(tile)];
        Index number;
        if (up == tile) {
            number = static_cast<Index>(sizes.size());
            sizes.push_back(0);
        } else {
            number = static_cast<Index>(~mark[static_cast<std::size_t>(up)]);
        }
        ++sizes[static_cast<std::size_t>(number)];
        mark[static_cast<std::size_t>(tile)] = static_cast<Index>(~number);
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

bool fitsShort(const MapTiles& map) {
    return map.terrain.size() <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
}

// The first land tile's landmass, walked over all eight neighbours for at most `most` tiles:
// its size, or -1 when the walk went further.
int firstLandmassWithin(const MapTiles& map, const TileLayout& layout, int most) {
    const auto first = std::find_if(map.terrain.begin(), map.terrain.end(),
                                    [](unsigned char t) { return isLand(t); });
    if (first == map.terrain.end()) return 0;
    const auto start = static_cast<int>(first - map.terrain.begin());
    struct Place {
        int x;  // doubled column
        int y;
    };
    std::vector<unsigned char> reached(map.terrain.size(), 0);
    reached[static_cast<std::size_t>(start)] = 1;
    const int row = start / layout.width;
    std::vector<Place> toVisit{{2 * (start % layout.width) + row % 2, row}};
    int found = 1;
    while (!toVisit.empty()) {
        const Place at = toVisit.back();
        toVisit.pop_back();
        for (const auto& [deltaX, deltaY] : kNeighbours) {
            const int next = layout.tileAt(at.x + deltaX, at.y + deltaY);
            if (next < 0 || reached[static_cast<std::size_t>(next)] != 0 ||
                !isLand(map.terrain[static_cast<std::size_t>(next)]))
                continue;
            if (++found > most) return -1;
            reached[static_cast<std::size_t>(next)] = 1;
            const int columns = 2 * layout.width;
            const int x = (at.x + deltaX + columns) % columns;  // round worlds turn round
            toVisit.push_back({x, at.y + deltaY});
        }
    }
    return found;
}

// A row's stretch of land tiles side by side, columns [begin, end).
struct LandRun {
    int begin;
    int end;
};

// The landmasses as a forest of runs of land, each row's runs joined to those of the two rows
// above that touch them: a painted map has a few runs a row where it has hundreds of land
// tiles, so counting joins of runs cost a fraction of joining every tile.
class RunJoiner {
  public:
    RunJoiner(const MapTiles& map, const TileLayout& layout) : layout_(layout) {
        rowStart_.reserve(static_cast<std::size_t>(layout.height) + 1);
        const unsigned char* tile = map.terrain.data();
        for (int row = 0; row < layout.height; ++row, tile += layout.width) {
            rowStart_.push_back(runs_.size());
            for (int column = 0; column < layout.width;) {
                if (!isLand(tile[column])) {
                    ++column;
                    continue;
                }
                const int begin = column;
                while (column < layout.width && isLand(tile[column]))
                    ++column;
                runs_.push_back({begin, column});
            }
        }
        rowStart_.push_back(runs_.size());
        parent_.resize(runs_.size());
        for (std::size_t run = 0; run < parent_.size(); ++run)
            parent_[run] = run;
    }

    // How many landmasses the runs make.
    int count() {
        for (int row = 0; row < layout_.height; ++row)
            joinRow(row);
        return static_cast<int>(runs_.size()) - joins_;
    }

  private:
    void joinRow(int row) {
        const std::size_t first = rowStart_[static_cast<std::size_t>(row)];
        const std::size_t last = rowStart_[static_cast<std::size_t>(row) + 1];
        if (first == last) return;
        // A round world's east edge meets its west edge in the same row.
        if (layout_.round && runs_[first].begin == 0 && runs_[last - 1].end == layout_.width)
            join(first, last - 1);
        // The row above lies half a tile to the east of an even row and to the west of an odd
        // one: a tile touches the one above it and the one on its west or east side.
        const bool even = row % 2 == 0;
        joinToRow(row, row - 1, even ? -1 : 0, even ? 0 : 1);
        joinToRow(row, row - 2, 0, 0);
    }

    // Joins each run of `row` to the runs of `other` that hold a column of the run's own,
    // widened by `west` and `east` columns, which a round world turns round its edges. Both
    // rows' runs lie west to east, so one sweep over each finds every pair.
    void joinToRow(int row, int other, int west, int east) {
        if (other < 0) return;
        const std::size_t otherFirst = rowStart_[static_cast<std::size_t>(other)];
        const std::size_t otherLast = rowStart_[static_cast<std::size_t>(other) + 1];
        if (otherFirst == otherLast) return;
        std::size_t cursor = otherFirst;
        const std::size_t last = rowStart_[static_cast<std::size_t>(row) + 1];
        for (std::size_t run = rowStart_[static_cast<std::size_t>(row)]; run < last; ++run) {
            const int begin = runs_[run].begin + west;
            const int end = runs_[run].end + east;
            while (cursor < otherLast && runs_[cursor].end <= begin)
                ++cursor;
            for (std::size_t touching = cursor; touching < otherLast && runs_[touching].begin < end;
                 ++touching)
                join(run, touching);
            if (!layout_.round) continue;
            if (begin < 0 && runs_[otherLast - 1].end > begin + layout_.width)
                join(run, otherLast - 1);
            if (end > layout_.width && runs_[otherFirst].begin < end - layout_.width)
                join(run, otherFirst);
        }
    }

    std::size_t root(std::size_t run) {
        while (parent_[run] != run) {
            parent_[run] = parent_[parent_[run]];  // halves the path for the next look
            run = parent_[run];
        }
        return run;
    }

    void join(std::size_t a, std::size_t b) {
        const std::size_t rootA = root(a);
        const std::size_t rootB = root(b);
        if (rootA == rootB) return;
        ++joins_;
        parent_[std::max(rootA, rootB)] = std::min(rootA, rootB);
    }

    const TileLayout layout_;
    std::vector<LandRun> runs_;
    std::vector<std::size_t> rowStart_;  // each row's first run, and one past the last row's
    std::vector<std::size_t> parent_;
    int joins_ = 0;
};

// The landmasses of the map's land.
int countWith(const MapTiles& map, const TileLayout& layout) {
    return RunJoiner(map, layout).count();
}

}  // namespace

int landTiles(const MapTiles& map) {
    // Counted in blocks whose count fits 16 bits, which the compiler sums eight to a register
    // instead of widening every tile's count to 64 bits.
    constexpr std::size_t kBlock = 0xFFFF;
    const std::span<const unsigned char> terrain{map.terrain};
    int land = 0;
    for (std::size_t start = 0; start < terrain.size(); start += kBlock) {
        std::uint16_t block = 0;
        for (const unsigned char t :
             terrain.subspan(start, std::min(kBlock, terrain.size() - start)))
            block = static_cast<std::uint16_t>(block + (isLand(t) ? 1 : 0));
        land += block;
    }
    return land;
}

bool oneLandmass(const MapTiles& map, const TileLayout& layout, int land) {
    if (land == 0) return false;
    // A noisy map's first landmass is small, and a walk over it shows there are more; past a
    // thousand tiles the walk would cost more than the forest, which costs the same on any map.
    constexpr int kWalkedAtMost = 1024;
    const int first = firstLandmassWithin(map, layout, kWalkedAtMost);
    if (first >= 0) return first == land;
    return countWith(map, layout) == 1;
}

int landmassCount(const MapTiles& map, const TileLayout& layout) {
    return countWith(map, layout);
}

std::vector<int> landmassSizes(const MapTiles& map, const TileLayout& layout) {
    return fitsShort(map) ? sizesIn<std::int16_t>(map, layout) : sizesIn<int>(map, layout);
}

}  // namespace quendral
