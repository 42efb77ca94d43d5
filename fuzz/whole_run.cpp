/*
 * Runs the whole tool on arbitrary bytes written as a picture in a private folder, once reading
 * pixels by index and once by colour, through a host that answers yes to everything and records
 * messages, questions and progress. After each run the folder's listing, the map's size, header
 * and tile records, the colour counts and the untouched picture are checked. The constructor makes
 * the folder and opens its listing. check writes the picture once, then runs checkMode for each
 * mode and compares what they came to. A map that a run made is removed after its checks, so every
 * run starts in a folder holding only the picture.
 */
#include "whole_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "format/byte_fields.h"
#include "mapbuild/map_file.h"
#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "support/picture_size.h"

namespace quendral::fuzzing {
namespace {

// A run on picture.bmp must leave its map as picture.mp; the folder's listing is compared against
// exactly these names.
constexpr const char* kPicture = "picture.bmp";
constexpr const char* kMap = "picture.mp";

// Answers OK to everything and keeps what a check needs to know.
class FuzzHost : public Host {
  public:
    // Every message counts, and one that lacks its text or its title is a broken promise once the
    // run is over.
    void message(std::string_view text, std::string_view title) override {
        ++messages;
        if (text.empty() || title.empty()) emptyMessage = true;
    }
    // Saying yes would let a run replace a map, but checkMode requires that no question is asked,
    // since no map is present when a run starts.
    bool askOkCancel(std::string_view, std::string_view) override {
        ++questions;
        return true;
    }
    void showProgress() override {}
    void showPhase(std::string_view) override {}
    void hideProgress() override {}
    void updateprogress(float percent) override {
        // Written as a negation so that NaN is caught too; lastBar starts at 0, so a first value
        // below 0 is caught, and 10 then 5, or 100 then 101, sets badBar.
        if (!(percent >= lastBar && percent <= 100)) badBar = true;
        lastBar = percent;
    }
    // Both kinds of randomness the run asks for come from random_; checkMode makes a new FuzzHost
    // for each mode.
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }

    int messages = 0;
    int questions = 0;
    bool emptyMessage = false;
    bool badBar = false;
    float lastBar = 0;

  private:
    RandomSource random_;
};

// Aborting rather than returning turns every broken promise into a crash, with the input's label
// and the promise written to standard error first.
[[noreturn]] void broken(const std::string& label, const std::string& promise) {
    std::fprintf(stderr, "%s: %s\n", label.c_str(), promise.c_str());
    std::abort();
}

// /dev/shm is used only if it exists, is a folder and is writable; otherwise the system's
// temporary folder is used. mkdtemp replaces the six X's in place with unique characters and
// creates the folder, so two checks never share one.
std::string makeFolder() {
    std::string base = "/dev/shm";
    struct stat info {};
    if (::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::access(base.c_str(), W_OK) != 0) {
        base = std::filesystem::temp_directory_path().string();
    }
    std::string name = base + "/quendral-fuzz-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) broken(name, "cannot make a private folder");
    return name;
}

void writeFile(const std::string& path, std::string_view bytes) {
    // O_TRUNC matters because the same path is rewritten for each input: a shorter picture must
    // not keep the tail of a longer one. Empty bytes leave an empty file.
    int fileDescriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fileDescriptor < 0) broken(path, "cannot write the picture");
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a zero or
    // failed write ends the check instead of spinning.
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fileDescriptor, bytes.data() + done, bytes.size() - done);
        if (n <= 0) broken(path, "cannot write the picture");
        done += static_cast<std::size_t>(n);
    }
    ::close(fileDescriptor);
}

// Reads the file into `out`, whose room is kept from one input to the next: maps of large
// pictures are past the size that the address sanitizer's allocator recycles, and a fresh
// buffer each time costs more than the run that fills it.
void readFile(const std::string& path, std::string& out) {
    out.clear();
    int fileDescriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing or unopenable file reads as empty, which then fails the caller's comparison.
    if (fileDescriptor < 0) return;
    struct stat info {};
    // Makes room for the whole file at once; if fstat fails the size stays 0 and nothing is read.
    if (::fstat(fileDescriptor, &info) == 0) out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    for (ssize_t n;
         got < out.size() && (n = ::read(fileDescriptor, out.data() + got, out.size() - got)) > 0;)
        got += static_cast<std::size_t>(n);
    // Trims to what was actually read, so a file cut short by end of file or a read error is not
    // padded with zeros.
    out.resize(got);
    ::close(fileDescriptor);
}

// The names in the folder, sorted. The folder stays open from one input to the next.
std::vector<std::string> names(DIR* directory, const std::string& folder) {
    std::vector<std::string> out;
    ::rewinddir(directory);
    // readdir returns null both at the end and on an error, so errno is cleared first and looked
    // at after the loop; the rewinddir above lets the one open listing be read again after each
    // run.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    if (errno != 0) broken(folder, "cannot list the private folder");
    // Sorting makes the listing comparable with a fixed list: picture.bmp comes before picture.mp,
    // since b sorts before m.
    std::sort(out.begin(), out.end());
    return out;
}

// Joins the names with ", " for a message: {a, b} gives "a, b", and an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

using Size = testing::PictureSize;

void checkMap(const std::string& map, Size size, const std::string& label) {
    const long w = size.width;
    const long h = size.height;
    // A finished run on a picture outside the limits is itself a broken promise, so this is
    // checked before the size.
    if (!withinLimits(w, h)) {
        broken(label, "a map was made for a picture outside the limits");
    }
    // For a 40 x 30 picture the map must be 98 + 6 x 1200 = 7298 bytes.
    if (map.size() != static_cast<std::size_t>(98 + 6 * w * h)) {
        broken(label, "the map is " + std::to_string(map.size()) + " bytes, not 98 + 6 x " +
                          std::to_string(w) + " x " + std::to_string(h));
    }
    // The seven 16-bit fields that open the map; for 40 x 30 they are 80, 30, 1200, 1, 1, 20 and
    // ((15 + 1) / 2 + 1) / 2 = 8.
    const long fields[] = {2 * w, h, w * h, 1, 1, (w + 1) / 2, ((h + 1) / 2 + 1) / 2};
    for (std::size_t i = 0; i < 7; ++i) {
        if (readInt16(std::string_view{map}.substr(2 * i, 2)) != fields[i]) {
            broken(label, "map header field " + std::to_string(i) + " disagrees with the size");
        }
    }
    // Bytes 14 to 97, after the seven two-byte fields, must all be 0xFF.
    if (map.substr(14, 84) != std::string(84, '\xFF')) broken(label, "the filler is not 0xFF");
    // A tile record is its terrain byte, four zero bytes and 0xF0.
    bool terrain[256] = {};
    // Marks each terrain byte the table knows, so that a tile's first byte is checked with one
    // lookup.
    for (const TileRecord& tile : terrainTable())
        terrain[tile[0]] = true;
    // Walks the records from byte 98, kTileBytes apart, and reports the first bad one by its
    // offset.
    for (std::size_t at = 98; at < map.size(); at += kTileBytes) {
        const auto byte = [&map, at](std::size_t i) {
            return static_cast<unsigned char>(map[at + i]);
        };
        if (!terrain[byte(0)] || byte(1) != 0 || byte(2) != 0 || byte(3) != 0 || byte(4) != 0 ||
            byte(5) != 0xF0) {
            broken(label, "tile record at offset " + std::to_string(at) + " is unknown");
        }
    }
}

// A finished run reports its counts once, and none counts more pixels than the picture has.
void checkCounts(const RunOutcome& outcome, Size size, const std::string& label) {
    // A finished run must carry counts; without them the run has broken a promise.
    if (!outcome.colourCounts) broken(label, "a counting run gave no colour counts");
    const ColourCounts& c = *outcome.colourCounts;
    const long pixels = size.width * size.height;
    // Each count lies between 0 and its bound: pixels at most width x height, and farPixels,
    // pastTable and templateColours at most pixels.
    if (c.pixels < 0 || c.pixels > pixels || c.farPixels < 0 || c.farPixels > c.pixels ||
        c.pastTable < 0 || c.pastTable > c.pixels || c.templateColours < 0 ||
        c.templateColours > c.pixels) {
        broken(label, "colour counts beyond the picture's pixels");
    }
}

}  // namespace

// Members start in the order the class declares them, folder_ first, so the paths and the listing
// are built on a folder that already exists.
WholeRunCheck::WholeRunCheck()
    : folder_(makeFolder()),
      picturePath_(folder_ + "/" + kPicture),
      mapPath_(folder_ + "/" + kMap),
      listing_(::opendir(folder_.c_str())) {
    // Without the open listing no run could be checked, so failing here ends the process.
    if (listing_ == nullptr) broken(folder_, "cannot list the private folder");
}

WholeRunCheck::~WholeRunCheck() {
    ::closedir(listing_);
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void WholeRunCheck::check(std::string_view picture, const std::string& label) {
    // Each mode checks that the picture is as written, so the second reads the same one.
    writeFile(picturePath_, picture);
    // Both modes read every encoding alike: they refuse the same pictures with the same texts.
    const std::string byIndex = checkMode(picture, label, PixelValues::automatic);
    // The label gains " (by colour)" so that a broken promise names the mode it came from.
    const std::string byColour = checkMode(picture, label + " (by colour)", PixelValues::colours);
    // Each mode comes to "a map" or to its refusal's text: one mode refusing while the other makes
    // a map, or the two refusing with different texts, breaks the promise.
    if (byIndex != byColour) broken(label, "the modes differ: " + byIndex + " / " + byColour);
}

std::string WholeRunCheck::checkMode(std::string_view picture, const std::string& label,
                                     PixelValues values) {
    // A new host for each mode, so that its counts and its progress start from zero.
    FuzzHost host;
    RunOptions options;
    options.pixelValues = values;
    const RunOutcome outcome = makemap(host, picturePath_, options);

    // Listed right after the run, before any file is read or removed, to see exactly what the run
    // left.
    const std::vector<std::string> left = names(listing_, folder_);
    if (host.emptyMessage) broken(label, "a message without text or title");
    if (host.badBar) broken(label, "the progress bar went back or beyond 100");
    // The previous finished run removed its map, so no map exists when a run starts and no
    // question about replacing one should come.
    if (host.questions != 0) broken(label, "asked to overwrite a map that was not there");
    switch (outcome.result) {
        case RunResult::refused:
            if (!outcome.refusal || outcome.refusal->text.empty() ||
                outcome.refusal->title.empty()) {
                broken(label, "refused without a message");
            }
            // A refused run must leave the picture alone in the folder, with no map and no partly
            // written file.
            if (left != std::vector<std::string>{kPicture}) {
                broken(label, "a refused picture left " + joined(left));
            }
            break;
        case RunResult::done: {
            // A map that was made comes with no message at all and no refusal.
            if (host.messages != 0 || outcome.refusal) {
                broken(label, "a message for a map that was made");
            }
            if (left != std::vector<std::string>{kPicture, kMap}) {
                broken(label, "a finished run left " + joined(left));
            }
            const Size size = testing::declaredSize(picture);
            // bytes_ keeps its room between inputs; the map is removed after its checks, so the
            // next run finds only the picture.
            readFile(mapPath_, bytes_);
            checkMap(bytes_, size, label);
            checkCounts(outcome, size, label);
            ::unlink(mapPath_.c_str());
            break;
        }
        default:
            broken(label, "the run neither refused the picture nor made a map");
    }
    // Read back after either outcome: the run must not change the picture it was given.
    readFile(picturePath_, bytes_);
    if (bytes_ != picture) broken(label, "the picture was changed");
    // refusal is present here, as the refused case checked, and the default case does not return.
    return outcome.result == RunResult::done ? std::string{"a map"} : outcome.refusal->text;
}

}  // namespace quendral::fuzzing
