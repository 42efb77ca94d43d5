// Writes the benchmark pictures into a folder, for timing the whole program.
#include <fstream>
#include <iostream>

#include "bench_pictures.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: quendral_bench_pictures FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const struct {
        const char* name;
        int bits, compression;
    } pictures[] = {{"rows8.bmp", 8, 0}, {"rows24.bmp", 24, 0}, {"rle8.bmp", 8, 1}};
    for (const auto& p : pictures) {
        std::ofstream out(folder + "/" + p.name, std::ios::binary);
        out << quendral::bench::largestpicture(p.bits, p.compression);
        if (!out) {
            std::cerr << "cannot write " << folder << "/" << p.name << "\n";
            return 1;
        }
    }
    return 0;
}
