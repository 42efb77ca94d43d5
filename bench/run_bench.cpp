// Whole runs through the core on the largest pictures the limits allow.
#include <benchmark/benchmark.h>

#include "bench_pictures.h"
#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {

class QuietHost : public quendral::testing::RecordingHost {
  public:
    void updateprogress(float) override {}
    double random() override { return random_.next(); }

  private:
    quendral::RandomSource random_;
};

void makemap(benchmark::State& state, int bits, int compression) {
    quendral::testing::TempDir dir;
    dir.write("isle.bmp", quendral::bench::largestpicture(bits, compression));
    QuietHost host;
    host.folderpath = dir.path().string();
    host.filename = "isle.bmp";
    quendral::RunState run;
    for (auto _ : state) {
        quendral::platform::OpenFiles files;
        quendral::Run r{run, host, files};
        if (quendral::makemap(r) != quendral::RunOutcome::done) state.SkipWithError("run failed");
        (void)files.closeall();
    }
    state.SetItemsProcessed(state.iterations() * quendral::bench::kSide * quendral::bench::kSide);
}

void BM_Uncompressed8(benchmark::State& s) {
    makemap(s, 8, 0);
}
void BM_Uncompressed24(benchmark::State& s) {
    makemap(s, 24, 0);
}
void BM_RunLength8(benchmark::State& s) {
    makemap(s, 8, 1);
}
BENCHMARK(BM_Uncompressed8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Uncompressed24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunLength8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
