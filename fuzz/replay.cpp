// Runs the fuzzers' checks (a whole run with the input as the picture, the map reader with it
// as a map, and for a file named *.mp a picture converted over it as the old map) over given
// files and every file below given folders, without libFuzzer: the seeds and the kept crash
// inputs become an ordinary test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "map_reader_check.h"
#include "repaint_check.h"
#include "whole_run.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given{argv[i]};
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::recursive_directory_iterator(given)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    quendral::fuzzing::WholeRunCheck check;
    quendral::fuzzing::RepaintCheck repaint;
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        check.check(bytes, input.string());
        quendral::fuzzing::checkMapReader(bytes, input.string());
        if (input.extension() == ".mp") repaint.check(bytes, input.string());
    }
    std::printf("replay: %zu inputs kept every promise\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
