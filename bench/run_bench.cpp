// Whole runs through the core on the largest pictures the limits allow.
#include <benchmark/benchmark.h>

#include "mapbuild/random_source.h"
#include "mapbuild/run.h"
#include "support/bmp_builder.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace {

using quendral::testing::Bmp;

class QuietHost : public quendral::testing::RecordingHost {
  public:
    void updateprogress(float) override {}
    double random() override { return random_.next(); }

  private:
    quendral::RandomSource random_;
};

std::string picture(int bits, int compression) {
    Bmp bmp;
    bmp.width = 181;
    bmp.height = 181;  // 32761 pixels, just under the area limit
    bmp.bits = static_cast<std::int16_t>(bits);
    bmp.compression = compression;
    bmp.standardpalette();
    if (compression == 1) {
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < bmp.width; x += 10)
                bmp.pixels += std::string{10, static_cast<char>(x % 22)};
            bmp.pixels += std::string{0, 0};
        }
        bmp.pixels += std::string{0, 1};
    } else {
        bmp.pixels = quendral::testing::storedrows(
            bits, bmp.width,
            quendral::testing::makegrid(bmp.width, bmp.height, [bits](int x, int y) {
                return bits == 24 ? (x * 0x10203 + y * 0x30201) & 0xFFFFFF : (x + y) % 22;
            }));
    }
    return bmp.bytes();
}

void makemap(benchmark::State& state, int bits, int compression) {
    quendral::testing::TempDir dir;
    dir.write("isle.bmp", picture(bits, compression));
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
    state.SetItemsProcessed(state.iterations() * 181 * 181);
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
