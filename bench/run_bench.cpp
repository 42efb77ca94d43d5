// Whole conversions through the core on the largest pictures the limits allow, each against
// its floor: the same file-system work with whole-buffer input and output.
//
// A conversion's benchmark runs its floor after every conversion and reports the floor's
// time beside its own (floor_us) and their ratio (x_floor); alternating the two lets the ratio
// hold on a busy machine where the times themselves drift.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_pictures.h"
#include "floor_work.h"
#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "platform/memory.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {

using quendral::bench::PictureKind;
using Clock = std::chrono::steady_clock;

class QuietHost : public quendral::testing::RecordingHost {
  public:
    void updateprogress(float) override {}
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }

  private:
    quendral::RandomSource random_;
};

// A picture in a temporary folder, converted as isle.bmp; its floor works on floor.bmp.
struct Workspace {
    quendral::testing::TemporaryDirectory directory;
    QuietHost host;
    quendral::RunOptions options;
    quendral::bench::FloorBuffers buffers;

    explicit Workspace(const PictureKind& kind) {
        const std::string bytes = quendral::bench::picture(kind);
        directory.write("isle.bmp", bytes);
        directory.write("floor.bmp", bytes);
    }

    bool convert() {
        return quendral::makemap(host, directory.file("isle.bmp"), options).result ==
               quendral::RunResult::done;
    }

    bool floor() { return quendral::bench::floorWork(directory.file("floor"), buffers); }

    // The floor is only fair while its files are as long as the conversion's: a declined
    // run leaves the grid file behind to compare.
    bool floorMatches(const PictureKind& kind) {
        directory.write("isle.mp", "old");
        host.answers = {false};
        const bool declined = quendral::makemap(host, directory.file("isle.bmp"), options).result ==
                              quendral::RunResult::declined;
        const bool grid =
            directory.read("isle.DAT").size() ==
            static_cast<std::size_t>(quendral::bench::gridLength(kind.width, kind.height));
        return declined && grid && convert() &&
               directory.read("isle.mp").size() ==
                   static_cast<std::size_t>(quendral::bench::mapLength(kind.width, kind.height));
    }
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_Convert(benchmark::State& state, PictureKind kind) {
    Workspace work(kind);
    if (!work.floorMatches(kind)) {
        state.SkipWithError("the floor does not do the conversion's file work");
        return;
    }
    double converting = 0;
    double moving = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool converted = work.convert();
        const auto middle = Clock::now();
        const bool floored = work.floor();
        const auto end = Clock::now();
        if (!converted || !floored) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(seconds(middle - start));
        converting += seconds(middle - start);
        moving += seconds(end - middle);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_us"] = moving / runs * 1e6;
    state.counters["x_floor"] = moving > 0 ? converting / moving : 0;
}

// A conversion read one way, each run followed by the same conversion read by index without
// looking (--indices); `ratio` is the ratio of the two and `indexTime` the second's time.
void againstIndices(benchmark::State& state, PictureKind kind, quendral::PixelValues measured,
                    const char* indexTime, const char* ratio) {
    Workspace work(kind);
    double measuring = 0;
    double byIndex = 0;
    for (auto _ : state) {
        work.options.pixelValues = measured;
        const auto start = Clock::now();
        const bool converted = work.convert();
        const auto middle = Clock::now();
        work.options.pixelValues = quendral::PixelValues::indices;
        const bool indexed = work.convert();
        const auto end = Clock::now();
        if (!converted || !indexed) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(seconds(middle - start));
        measuring += seconds(middle - start);
        byIndex += seconds(end - middle);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters[indexTime] = byIndex / runs * 1e6;
    state.counters[ratio] = byIndex > 0 ? measuring / byIndex : 0;
}

// The same conversion by colour (--colours); x_default is its ratio to the one by index.
void BM_Colours(benchmark::State& state, PictureKind kind) {
    againstIndices(state, kind, quendral::PixelValues::colours, "default_us", "x_default");
}

// The first pass's cost: the default conversion, which looks first whether the picture is
// painted in the template's colours; x_indices is its ratio to the one by index.
void BM_FirstPass(benchmark::State& state, PictureKind kind) {
    againstIndices(state, kind, quendral::PixelValues::automatic, "indices_us", "x_indices");
}

void BM_Floor(benchmark::State& state, PictureKind kind) {
    Workspace work(kind);
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool floored = work.floor();
        state.SetIterationTime(seconds(Clock::now() - start));
        if (!floored) {
            state.SkipWithError("the floor's file work failed");
            break;
        }
    }
}

void registerAll() {
    for (const PictureKind& kind : quendral::bench::kKinds) {
        const std::string name = std::string{kind.name} + "/" + std::to_string(kind.width) + "x" +
                                 std::to_string(kind.height);
        benchmark::RegisterBenchmark(("Convert/" + name).c_str(), BM_Convert, kind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Colours/" + name).c_str(), BM_Colours, kind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("FirstPass/" + name).c_str(), BM_FirstPass, kind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Floor/" + name).c_str(), BM_Floor, kind)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    quendral::platform::keepFreedMemory();  // as quendral-convert does
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
