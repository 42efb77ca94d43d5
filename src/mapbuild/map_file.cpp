#include "mapbuild/map_file.h"

#include <cstring>
#include <string>
#include <vector>

#include "map/carried_settings.h"
#include "map/map_reader.h"
#include "map/map_warnings.h"
#include "mapbuild/grid_file.h"
#include "mapbuild/host.h"
#include "mapbuild/progress.h"
#include "platform/buffered_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace quendral {
namespace {

// The tile records of one grid row, made before the row goes to the map in one write.
class RowRecords {
  public:
    RowRecords(const TerrainTable& table, int width)
        : width_(static_cast<std::size_t>(width)), bytes_(width_ * kTileBytes + kSpare, '\0') {
        for (std::size_t v = 0; v < records_.size(); ++v)
            std::memcpy(&records_[v], table[v < kTerrainKinds ? v : 0].data(), kTileBytes);
    }

    // Puts the records of `values` (0 to 999) from column 0 on: each one eight-byte copy,
    // whose last two bytes are the next record's, or spare.
    void put(std::span<const std::uint16_t> values) {
        char* at = bytes_.data();
        for (const std::uint16_t v : values) {
            std::memcpy(at, &records_[v], sizeof records_[v]);
            at += kTileBytes;
        }
    }

    std::string_view bytes() const { return {bytes_.data(), width_ * kTileBytes}; }
    std::span<char> records() { return {bytes_.data(), width_ * kTileBytes}; }

  private:
    static constexpr std::size_t kValues = kLargestCell + 1;
    static constexpr std::size_t kSpare = sizeof(std::uint64_t) - kTileBytes;

    std::array<std::uint64_t, kValues> records_{};  // each record in its first six bytes
    std::size_t width_;
    std::string bytes_;
};

// The user knows the map by its own name, not by the temporary one it is written under.
Unexpected<Failure> mapFailure(platform::FileError error, const std::string& mapPath) {
    if (error.path.rfind(mapPath, 0) == 0) error.path = mapPath;
    return Unexpected{Failure{std::move(error)}};
}

Unexpected<Failure> failed(const platform::FileError& error) {
    return Unexpected{Failure{error}};
}

// Each tile's terrain byte of a row's records, into the row's place in the map's terrain.
void keepTerrain(std::span<const char> records, std::span<unsigned char> terrain) {
    for (std::size_t tile = 0; tile < terrain.size(); ++tile)
        terrain[tile] = static_cast<unsigned char>(records[tile * kTileBytes]);
}

// What the run says of the finished map: what it kept of the old one, and what of it breaks
// the game's conventions.
void tellOfMap(const CarriedSettings& carried, MapTiles tiles, std::vector<std::string>& said) {
    for (std::string& line : carried.lines())
        said.push_back(std::move(line));
    tiles.extras.roundWorld = carried.roundWorld();
    for (std::string& warning : mapWarnings(tiles))
        said.push_back(std::move(warning));
}

// The map's header and tile records from the grid; says what the run says of the map.
MayFail<void> writeTiles(Progress& progress, GridReader& grid, platform::BufferedFile& map,
                         const SettingsChoice& settings, std::vector<std::string>& said) {
    auto size = grid.readSize();
    if (!size) return Unexpected{size.error()};
    const int w = size->width;
    const int h = size->height;

    map.reserve(kTilesStart + std::int64_t{kTileBytes} * w * h);
    CarriedSettings carried(settings, w, h);
    const std::string head = carried.header();
    if (auto written = map.writeAt(0, head); !written) return failed(written.error());
    setProgress(progress, milestone::header);
    progress.step = static_cast<float>(45.0 / (static_cast<double>(w) * h));

    // A row's records go out in one write: nothing sees the map before it is complete.
    RowRecords records(terrainTable(), w);
    std::vector<std::uint16_t> values(static_cast<std::size_t>(w));
    MapTiles tiles{w, h, {}, {}};
    tiles.terrain.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const GridLayout layout = gridLayout(w);
    for (int y = 0; y < h; ++y) {
        std::size_t read = 0;
        const auto row = grid.readRow(layout, values, read);
        advanceprogress(progress, milestone::tilesCap, read);
        if (!row) return Unexpected{row.error()};
        records.put(values);
        carried.markRow(y, records.records());
        keepTerrain(records.records(),
                    std::span{tiles.terrain}.subspan(static_cast<std::size_t>(y) * values.size(),
                                                     values.size()));
        if (auto written = map.write(records.bytes()); !written) return failed(written.error());
    }
    tellOfMap(carried, std::move(tiles), said);
    return {};
}

// Why a map being replaced gave no settings, after "settings not kept from the old NAME".
constexpr std::string_view kNotKept = "settings not kept from the old ";
constexpr std::string_view kNotAMap = ", which could not be read as a map: ";
constexpr std::string_view kNotRead = ", which could not be read: ";
constexpr std::string_view kALink = ", which is a link; links are not followed";
constexpr std::string_view kSomeoneElses = ", which belongs to another user";
constexpr std::string_view kNotAFile = ", which is not a regular file";

// Why the old map's file gave no bytes, as the clause after its name.
std::string unreadClause(const platform::FileError& error) {
    switch (error.problem) {
        case platform::FileProblem::linked:
            return std::string{kALink};
        case platform::FileProblem::foreign:
            return std::string{kSomeoneElses};
        case platform::FileProblem::notRegular:
            return std::string{kNotAFile};
        case platform::FileProblem::system:
        case platform::FileProblem::busy:
        case platform::FileProblem::appeared:
            break;
    }
    return std::string{kNotRead} + error.reason;
}

// The old map's settings, or the clause saying why there are none. Only a regular file of
// the user's own is read: a link planted in a shared folder would otherwise carry another
// file's settings, and the marks of all its tiles, into a map others may read.
Expected<MapSettings, std::string> oldSettings(const MapTarget& target) {
    auto file =
        platform::BufferedFile::openOwnForReading(target.folder, target.path, target.faults);
    if (!file) return Unexpected{unreadClause(file.error())};
    auto settings = readMapSettings(*file);
    if (settings) return std::move(*settings);
    if (const auto* error = std::get_if<platform::FileError>(&settings.error())) {
        return Unexpected{unreadClause(*error)};
    }
    return Unexpected{std::string{kNotAMap} + std::get<std::string>(settings.error())};
}

// The settings the new map takes: those chosen for the run, or else those of the map it
// replaces, read whole before anything is written. A map that gives none is said in `said`.
SettingsChoice settingsFor(const MapTarget& target, bool replacing,
                           std::vector<std::string>& said) {
    const std::string& mapPath = target.path;
    SettingsChoice choice = target.settings;
    if (choice.from || choice.fresh || !replacing) return choice;
    const std::string name = mapPath.substr(platform::nameStart(mapPath));
    auto old = oldSettings(target);
    if (!old) {
        said.push_back(std::string{kNotKept} + name + old.error());
        return choice;
    }
    choice.from = std::move(*old);
    choice.fromName = name;
    choice.fromReplaced = true;
    return choice;
}

// Whether the user lets the new map replace the one at the map's path.
bool mayReplace(Host& host, const std::string& mapPath) {
    const std::string question = mapPath + std::string{kOverwriteQuestion};
    return host.askOkCancel(question, kOverwriteTitle);
}

// Puts the finished map in place: in place of the old map when there was one, and otherwise
// only where no other map has appeared meanwhile, unless the user lets the new one replace it.
MayFail<MapWritten> commitMap(Host& host, platform::BufferedFile& map, const std::string& mapPath,
                              bool existed) {
    auto committed = map.commit(existed);
    if (!committed && committed.error().problem == platform::FileProblem::appeared) {
        if (!mayReplace(host, mapPath)) return MapWritten::declined;
        committed = map.commit(true);
    }
    if (!committed) return mapFailure(committed.error(), mapPath);
    return MapWritten::done;
}

// The map from the grid; both files are closed when it returns.
MayFail<MapWritten> writeMapFile(Host& host, Progress& progress, GridWriter& gridWriter,
                                 const MapTarget& target, std::vector<std::string>& said) {
    const std::string& mapPath = target.path;
    auto gridFile = platform::BufferedFile::openForReadingBack(gridWriter.lock, target.faults);
    if (!gridFile) return failed(gridFile.error());
    GridReader grid(std::move(*gridFile), gridWriter.path);
    // A link in the map's place counts as a map, even one that leads nowhere, and is asked
    // about as one: the new map replaces the link itself. Only an empty file of its own is
    // replaced unasked.
    const platform::Folder& folder = target.folder;
    const bool existed = platform::exists(folder, mapPath);
    if (auto length = platform::fileLength(folder, mapPath); !length) return failed(length.error());
    const bool occupied = existed && !platform::isEmptyFile(folder, mapPath);
    if (occupied && !mayReplace(host, mapPath)) return MapWritten::declined;
    const SettingsChoice settings = settingsFor(target, occupied, said);
    platform::removeStale(folder, mapPath);
    auto map = platform::BufferedFile::createTemporary(folder, mapPath, target.faults);
    if (!map) return mapFailure(map.error(), mapPath);
    if (auto written = writeTiles(progress, grid, *map, settings, said); !written) {
        return Unexpected{written.error()};
    }
    (void)grid.close();
    return commitMap(host, *map, mapPath, existed);
}

}  // namespace

MayFail<MapWritten> writemap(Host& host, Progress& progress, GridWriter& grid,
                             const MapTarget& target, std::vector<std::string>& said) {
    host.showPhase(kCreatingText);
    setProgress(progress, milestone::creating);
    auto written = writeMapFile(host, progress, grid, target, said);
    if (!written) {
        (void)grid.lock.remove();
        return written;
    }
    if (*written == MapWritten::declined) return written;
    if (auto deleted = grid.lock.remove(); !deleted) {
        // The map is complete; the leftover grid file is only worth a word.
        host.message(fileFailureText(deleted.error()), kErrorTitle);
    }
    setProgress(progress, milestone::done);
    return written;
}

}  // namespace quendral
