// compare_run: runs the map-making core on pictures and prints all that it did, in order, so
// that two builds of the core can be compared by their transcripts alone. It sees the core only
// through makemap, the Host interface, RunOptions and RunOutcome.
//
// Usage: compare_run [OPTIONS] PICTURE...
//   Each PICTURE is one run; all of them run in this one process with one host and one random
//   source, as the command line runs a batch. An empty argument is a run with no file selected.
//   --indices | --automatic | --colours    how pixels are valued (default --automatic)
//   --fresh  --world=round|flat  --seed=N  --like=MAP.mp    the new map's settings
//   --answers=ok,cancel,...   the answers to the questions in order; OK once they run out
//   --random-seed=N           the host's random source's seed (default 1)
//   --fault=OPERATION:ERRNO:AFTER:PATH    a failure for the file layer to make happen
//   --keep=FOLDER             also copies each grid file as captured there, for a closer look
//
// The transcript holds every host call (progress values as hexadecimal floats and with nine
// significant digits), the numbers of random numbers drawn with a hash of their sequence, the
// outcome's fields, the grid file as it stood when the map file was begun (when the core shows
// "Creating CivII map file..." the grid is complete and closed), the map's bytes and the
// picture's folder afterwards: each file's name, size and hash.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "mapbuild/host.h"
#include "mapbuild/run.h"

namespace {

namespace fs = std::filesystem;
using namespace quendral;

constexpr std::string_view kCreatingText = "Creating CivII map file...";
constexpr std::string_view kTemporaryMark = ".tmp-";

// FNV-1a, 64 bits: enough to tell two byte sequences apart in a comparison.
class Fnv {
  public:
    void add(std::string_view bytes) {
        for (const char c : bytes)
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    void addWord(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8)
            value_ = (value_ ^ ((word >> shift) & 0xFFu)) * 0x100000001b3ull;
    }
    std::string text() const {
        char buffer[17];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value_));
        return buffer;
    }

  private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::string hashOf(std::string_view bytes) {
    Fnv hash;
    hash.add(bytes);
    return hash.text();
}

// Text in double quotes, with quotes, backslashes and bytes outside printable ASCII escaped.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A float exactly, and as people read it.
std::string floatText(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a %.9g", static_cast<double>(value),
                  static_cast<double>(value));
    return buffer;
}

std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// A working file's name with its random part hidden, so that a leftover one compares equal.
std::string steadyName(std::string name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (mark != std::string::npos && name.size() == mark + kTemporaryMark.size() + 6) {
        name.replace(mark + kTemporaryMark.size(), 6, "??????");
    }
    return name;
}

// The folder's files, a line each with its size and hash, sorted by name.
std::vector<std::string> folderLines(const fs::path& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        std::string line = inQuotes(steadyName(path.filename().string()));
        std::error_code kindError;
        const auto status = fs::symlink_status(path, kindError);
        if (fs::is_directory(status)) {
            line += " folder";
        } else if (fs::is_symlink(status)) {
            line += " link";
        } else if (auto bytes = readWhole(path)) {
            line += " size " + std::to_string(bytes->size()) + " fnv " + hashOf(*bytes);
        } else {
            line += " unreadable";
        }
        lines.push_back(std::move(line));
    }
    if (error) lines.push_back("listing failed: " + error.message());
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The folder a picture path names its file in: the working folder for a bare name.
fs::path folderOf(const std::string& picturePath) {
    const fs::path parent = fs::path(picturePath).parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// The host's random numbers: SplitMix64 from a seed, its high halves, with one number in 64
// replaced by an extreme value (0, 2^32 - 1, one half and their neighbours), where rounding
// in whatever uses them is most likely to show.
class RandomNumbers {
  public:
    explicit RandomNumbers(std::uint64_t seed) : state_(seed) {}

    std::uint32_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        static constexpr std::uint32_t kExtremes[8] = {
            0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x80000001u, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x55555555u};
        if ((z & 63u) == 0) return kExtremes[(z >> 8) & 7u];
        return static_cast<std::uint32_t>(z >> 32);
    }

  private:
    std::uint64_t state_;
};

// A host that writes down each call as it comes and answers from a script.
class TranscriptHost : public Host {
  public:
    TranscriptHost(std::ostream& out, std::uint64_t seed, std::vector<bool> answers,
                   std::string keepFolder)
        : out_(out),
          numbers_(seed),
          answers_(std::move(answers)),
          keepFolder_(std::move(keepFolder)) {}

    void startRun(const std::string& picturePath, int run) {
        folder_ = folderOf(picturePath);
        run_ = run;
        runDraws_ = 0;
        runHash_ = Fnv{};
    }

    void endRun() {
        out_ << "draws " << runDraws_ << " fnv " << runHash_.text() << '\n';
    }

    void endBatch() {
        out_ << "batch draws " << batchDraws_ << " fnv " << batchHash_.text() << '\n';
    }

    void message(std::string_view text, std::string_view title) override {
        out_ << "message " << inQuotes(text) << " title " << inQuotes(title) << '\n';
    }

    bool askOkCancel(std::string_view text, std::string_view title) override {
        const bool answer = nextAnswer_ < answers_.size() ? answers_[nextAnswer_] : true;
        ++nextAnswer_;
        out_ << "question " << inQuotes(text) << " title " << inQuotes(title) << " answered "
             << (answer ? "ok" : "cancel") << '\n';
        return answer;
    }

    void showProgress() override { out_ << "show progress\n"; }

    void showPhase(std::string_view text) override {
        out_ << "phase " << inQuotes(text) << '\n';
        if (text == kCreatingText) captureFolder();
    }

    void hideProgress() override { out_ << "hide progress\n"; }

    void updateprogress(float percent) override { out_ << "bar " << floatText(percent) << '\n'; }

    std::uint32_t random() override {
        const std::uint32_t number = numbers_.next();
        ++runDraws_;
        ++batchDraws_;
        runHash_.addWord(number);
        batchHash_.addWord(number);
        return number;
    }

  private:
    // The folder as the map file is begun: the grid file is complete and closed then.
    void captureFolder() {
        out_ << "files as the map is begun:\n";
        for (const std::string& line : folderLines(folder_))
            out_ << "  " << line << '\n';
        if (keepFolder_.empty()) return;
        std::error_code error;
        for (fs::directory_iterator it(folder_, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.size() < 4 || name.substr(name.size() - 4) != ".DAT") continue;
            std::error_code copyError;
            fs::copy_file(it->path(),
                          fs::path(keepFolder_) / (std::to_string(run_) + "-" + name),
                          fs::copy_options::overwrite_existing, copyError);
        }
    }

    std::ostream& out_;
    RandomNumbers numbers_;
    std::vector<bool> answers_;
    std::size_t nextAnswer_ = 0;
    std::string keepFolder_;
    fs::path folder_ = ".";
    int run_ = 0;
    std::int64_t runDraws_ = 0;
    std::int64_t batchDraws_ = 0;
    Fnv runHash_;
    Fnv batchHash_;
};

std::string resultText(RunResult result) {
    switch (result) {
        case RunResult::notStarted:
            return "notStarted";
        case RunResult::refused:
            return "refused";
        case RunResult::declined:
            return "declined";
        case RunResult::done:
            return "done";
    }
    return "unknown " + std::to_string(static_cast<int>(result));
}

std::string valuesText(PixelValues values) {
    switch (values) {
        case PixelValues::indices:
            return "indices";
        case PixelValues::automatic:
            return "automatic";
        case PixelValues::colours:
            return "colours";
    }
    return "unknown " + std::to_string(static_cast<int>(values));
}

void printOutcome(std::ostream& out, const RunOutcome& outcome) {
    out << "result " << resultText(outcome.result) << '\n';
    if (outcome.refusal) {
        out << "refusal " << inQuotes(outcome.refusal->text) << " title "
            << inQuotes(outcome.refusal->title) << '\n';
    } else {
        out << "refusal none\n";
    }
    out << "map path " << inQuotes(outcome.mapPath) << '\n';
    out << "completion " << inQuotes(outcome.completionText) << '\n';
    if (const auto& counts = outcome.colourCounts) {
        out << "colour counts values " << valuesText(counts->values) << " trueColour "
            << counts->trueColour << " pixels " << counts->pixels << " farPixels "
            << counts->farPixels << " pastTable " << counts->pastTable << " templateColours "
            << counts->templateColours << " movedTemplate " << counts->movedTemplate
            << " painted " << counts->painted << '\n';
    } else {
        out << "colour counts none\n";
    }
    for (const std::string& notice : outcome.notices)
        out << "notice " << inQuotes(notice) << '\n';
    for (const std::string& line : outcome.statusLines)
        out << "status " << inQuotes(line) << '\n';
    if (!outcome.mapPath.empty()) {
        if (auto bytes = readWhole(outcome.mapPath)) {
            out << "map size " << bytes->size() << " fnv " << hashOf(*bytes) << '\n';
        } else {
            out << "map unreadable\n";
        }
    }
}

// A failure for the file layer, for cores whose options take them.
template <typename Options>
bool addFault(Options& options, const std::string& operation, const std::string& path, int error,
              std::int64_t after) {
    if constexpr (requires(Options& o) {
                      o.faults.add({std::string{}, std::string{}, 0, std::int64_t{0}});
                  }) {
        options.faults.add({operation, path, error, after});
        return true;
    } else {
        return false;
    }
}

// "OPERATION:ERRNO:AFTER:PATH": every OPERATION on a file whose path begins with PATH fails
// with ERRNO, reads and writes after their first AFTER bytes.
bool parseFault(RunOptions& options, const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (int field = 0; field < 3; ++field) {
        const auto colon = text.find(':', start);
        if (colon == std::string::npos) return false;
        fields.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    const std::string path = text.substr(start);
    for (int number = 1; number <= 2; ++number) {
        const std::string& digits = fields[static_cast<std::size_t>(number)];
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
    }
    return addFault(options, fields[0], path, std::stoi(fields[1]), std::stoll(fields[2]));
}

int usage(const std::string& why) {
    std::cerr << "compare_run: " << why << '\n'
              << "usage: compare_run [--indices|--automatic|--colours] [--fresh] "
                 "[--world=round|flat] [--seed=N] [--like=MAP] [--answers=ok,cancel,...] "
                 "[--random-seed=N] [--fault=OP:ERRNO:AFTER:PATH] [--keep=FOLDER] "
                 "PICTURE...\n";
    return 2;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

int main(int argc, char* argv[]) {
    RunOptions options;
    std::vector<bool> answers;
    std::uint64_t seed = 1;
    std::string keepFolder;
    std::vector<std::string> pictures;
    bool picturesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (picturesOnly || arg.empty() || arg[0] != '-') {
            pictures.push_back(arg);
        } else if (arg == "--") {
            picturesOnly = true;
        } else if (arg == "--indices") {
            options.pixelValues = PixelValues::indices;
        } else if (arg == "--automatic") {
            options.pixelValues = PixelValues::automatic;
        } else if (arg == "--colours") {
            options.pixelValues = PixelValues::colours;
        } else if (arg == "--fresh") {
            options.settings.fresh = true;
        } else if (arg == "--world=round") {
            options.settings.worldShape = 0;
        } else if (arg == "--world=flat") {
            options.settings.worldShape = 1;
        } else if (startsWith(arg, "--seed=")) {
            options.settings.resourceSeed = std::stoi(arg.substr(7));
        } else if (startsWith(arg, "--like=")) {
            const std::string like = arg.substr(7);
            auto bytes = readWhole(like);
            if (!bytes) return usage("cannot read " + like);
            auto settings = readMapSettings(*bytes);
            if (!settings) {
                std::cout << "like " << inQuotes(like) << " refused " << inQuotes(settings.error())
                          << '\n';
                return 0;
            }
            options.settings.from = std::move(*settings);
            options.settings.fromName = fs::path(like).filename().string();
            options.settings.fromReplaced = false;
        } else if (startsWith(arg, "--answers=")) {
            std::stringstream list(arg.substr(10));
            for (std::string answer; std::getline(list, answer, ',');) {
                if (answer != "ok" && answer != "cancel") return usage("bad answer " + answer);
                answers.push_back(answer == "ok");
            }
        } else if (startsWith(arg, "--random-seed=")) {
            seed = std::stoull(arg.substr(14));
        } else if (startsWith(arg, "--fault=")) {
            if (!parseFault(options, arg.substr(8))) return usage("bad or unsupported " + arg);
        } else if (startsWith(arg, "--keep=")) {
            keepFolder = arg.substr(7);
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (pictures.empty()) return usage("no picture given");

    std::ostringstream out;
    TranscriptHost host(out, seed, answers, keepFolder);
    int run = 0;
    for (const std::string& picture : pictures) {
        ++run;
        out << "run " << run << ' ' << inQuotes(picture) << " values "
            << valuesText(options.pixelValues) << '\n';
        host.startRun(picture, run);
        try {
            const RunOutcome outcome = makemap(host, picture, options);
            host.endRun();
            printOutcome(out, outcome);
        } catch (const std::exception& error) {
            host.endRun();
            out << "exception " << inQuotes(error.what()) << '\n';
        }
        out << "files after the run:\n";
        for (const std::string& line : folderLines(folderOf(picture)))
            out << "  " << line << '\n';
        out << "end run " << run << '\n';
        // Written as each run ends, so that a crash in a later run leaves the earlier ones.
        std::cout << out.str() << std::flush;
        out.str("");
    }
    host.endBatch();
    std::cout << out.str() << std::flush;
    return 0;
}
