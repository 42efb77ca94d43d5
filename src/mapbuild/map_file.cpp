#include "mapbuild/map_file.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "codec/fields.h"
#include "mapbuild/bitmap_header.h"

namespace quendral {
namespace {

constexpr std::array<unsigned char, kTerrainKinds> kTerrainBytes = {
    10, 9, 3, 1, 10, 137, 6, 4, 5, 8, 2, 0, 130, 136, 129, 7, 131, 134, 132, 133, 128, 135};

// A grid field's number: the decimal number its text begins with, 0 when there is none.
long fieldvalue(std::string_view text) {
    // The grid's own fields: one to three digits.
    if (!text.empty() && text.size() <= 3) {
        long value = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + (text[i] - '0');
        if (i == text.size()) return value;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int ceilhalf(int n) {
    return n / 2 + n % 2;
}

Refusal damagedgrid(const RunState& st) {
    return {"The terrain grid file " + st.gridpath + " is damaged.  Conversion aborted.",
            std::string{kErrorTitle}};
}

// Why there was no next grid field: the file failed, or it ended.
Refusal nofield(const RunState& st, const Expected<bool, platform::FileError>& found) {
    return found ? damagedgrid(st) : filerefusal(found.error());
}

// Reads the next grid field into `field`, or gives the reason there is none.
Check nextfield(Run& run, std::string_view& field) {
    auto found = run.files.readfield(kGridInput, field);
    if (!found || !*found) return Unexpected{nofield(run.state, found)};
    return {};
}

struct GridSize {
    int width = 0;
    int height = 0;
};

// The grid's header line. Only a grid of a picture within the limits can come from a run.
Expected<GridSize, Refusal> readgridsize(Run& run) {
    std::string_view field;
    if (auto c = nextfield(run, field); !c) return Unexpected{c.error()};
    const long width = fieldvalue(field);
    if (auto c = nextfield(run, field); !c) return Unexpected{c.error()};
    const long height = fieldvalue(field);
    if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide ||
        width * height > kMaxArea || width * height < kMinArea) {
        return Unexpected{damagedgrid(run.state)};
    }
    return GridSize{static_cast<int>(width), static_cast<int>(height)};
}

// The tile records of one grid row, each with its step of progress.
Check readrow(Run& run, const TerrainTable& table, std::string& records) {
    std::string_view field;
    for (std::size_t at = 0; at < records.size(); at += kTileBytes) {
        auto found = run.files.readfield(kGridInput, field);
        if (!found || !*found) return Unexpected{nofield(run.state, found)};
        long g = fieldvalue(field);
        if (g > kTerrainKinds - 1 || g < 0) g = 0;
        std::memcpy(records.data() + at, table[static_cast<std::size_t>(g)].data(), kTileBytes);
        advanceprogress(run, 100);
    }
    if (auto c = nextfield(run, field); !c) return c;
    if (!field.empty()) return Unexpected{damagedgrid(run.state)};
    return {};
}

Check writetiles(Run& run, const TerrainTable& table) {
    auto size = readgridsize(run);
    if (!size) return Unexpected{size.error()};
    const int w = size->width;
    const int h = size->height;

    run.files.reserve(kMapFile, kMapHeaderBytes + kFillerBytes + std::int64_t{kTileBytes} * w * h);
    std::string head = mapheader(w, h) + std::string(kFillerBytes, '\xFF');
    if (auto written = run.files.write(kMapFile, head, 1); !written) {
        return Unexpected{filerefusal(written.error())};
    }
    setprogress(run, 55);
    run.state.pstep = static_cast<float>(45.0 / (static_cast<double>(w) * h));

    // A row's records go out in one write: nothing sees the map before it is complete.
    std::string records(static_cast<std::size_t>(w) * kTileBytes, '\0');
    std::int64_t position = kMapHeaderBytes + kFillerBytes + 1;
    for (int y = 0; y < h; ++y) {
        if (auto row = readrow(run, table, records); !row) return row;
        if (auto written = run.files.write(kMapFile, records, position); !written) {
            return Unexpected{filerefusal(written.error())};
        }
        position += static_cast<std::int64_t>(records.size());
    }
    return {};
}

// The user knows the map by its own name, not by the temporary one it is written under.
Refusal maprefusal(platform::FileError error, const std::string& mappath) {
    if (error.path.rfind(mappath, 0) == 0) error.path = mappath;
    return filerefusal(error);
}

// Closes both files and puts the finished map in place of the old one.
Check commitmap(Run& run, const std::string& temporary, const std::string& mappath) {
    auto closed = run.files.close(kMapFile);
    (void)run.files.close(kGridInput);
    if (!closed) return Unexpected{maprefusal(closed.error(), mappath)};
    if (auto renamed = platform::renamefile(temporary, mappath); !renamed) {
        platform::FileError error = renamed.error();
        error.operation = "replace";
        return Unexpected{maprefusal(error, mappath)};
    }
    return {};
}

// Why the map could not be made; nothing is left behind but the old map.
RunOutcome fail(Run& run, const Refusal& refusal, const std::optional<std::string>& temporary) {
    (void)run.files.closeall();
    if (temporary) (void)platform::deletefile(*temporary);
    (void)platform::deletefile(run.state.gridpath);
    run.host.message(refusal.text, refusal.title);
    run.host.hideprogress();
    return RunOutcome::refused;
}

}  // namespace

TerrainTable terraintable() {
    TerrainTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {kTerrainBytes[i], 0, 0, 0, 0, 0xF0};
    return table;
}

std::string mapheader(int width, int height) {
    auto field = [](int v) { return codec::MKI(static_cast<std::int16_t>(v)); };
    return field(2 * width) + field(height) + field(width * height) + field(1) + field(1) +
           field(ceilhalf(width)) + field(ceilhalf(ceilhalf(height)));
}

RunOutcome writemap(Run& run) {
    RunState& st = run.state;
    run.host.setphasetext(kCreatingText);
    run.host.refreshprogress();
    setprogress(run, 51);
    const TerrainTable table = terraintable();
    const std::string mappath = st.basepath + ".mp";

    if (auto opened = run.files.opensequential(kGridInput, st.gridpath); !opened) {
        return fail(run, filerefusal(opened.error()), std::nullopt);
    }
    auto existing = platform::filelength(mappath);
    if (!existing) return fail(run, filerefusal(existing.error()), std::nullopt);
    if (*existing != 0) {
        const std::string question = st.basepath + std::string{kOverwriteQuestion};
        if (!run.host.askokcancel(question, kOverwriteTitle)) {
            run.host.hideprogress();
            return RunOutcome::declined;
        }
    }
    auto temporary = run.files.opentemporary(kMapFile, mappath + ".tmp-");
    if (!temporary) return fail(run, maprefusal(temporary.error(), mappath), std::nullopt);
    if (auto written = writetiles(run, table); !written) {
        return fail(run, written.error(), *temporary);
    }
    if (auto committed = commitmap(run, *temporary, mappath); !committed) {
        return fail(run, committed.error(), *temporary);
    }
    if (auto deleted = platform::deletefile(st.gridpath); !deleted) {
        // The map is complete; the leftover grid file is only worth a word.
        run.host.message(filefailuretext(deleted.error()), kErrorTitle);
    }
    setprogress(run, 100);
    run.host.showokbutton();
    run.host.setphasetext("Done!  " + st.basepath + ".mp has been created.");
    run.host.refreshprogress();
    return RunOutcome::done;
}

}  // namespace quendral
