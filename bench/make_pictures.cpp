// Writes the benchmark pictures into a folder, for timing whole processes: one of each kind
// named after it, or COUNT pictures NNN-KIND.bmp that take the kinds in turn.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "bench_pictures.h"

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: quendral_bench_pictures FOLDER [COUNT]\n";
        return 2;
    }
    const std::string folder = argv[1];
    const auto& kinds = quendral::bench::kKinds;
    if (argc == 2) {
        for (const auto& kind : kinds) {
            if (!writeFile(folder + "/" + kind.name + ".bmp", quendral::bench::picture(kind)))
                return 1;
        }
        return 0;
    }
    const int count = std::stoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        const auto& kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        char number[16];
        std::snprintf(number, sizeof number, "%03d-", i);
        if (!writeFile(folder + "/" + number + kind.name + ".bmp", quendral::bench::picture(kind)))
            return 1;
    }
    return 0;
}
