// How the command line chooses between reading pixels by index and by colour.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace quendral::cli {
namespace {

// Builds what main would receive: the program name first, then pointers into the words' own
// buffers, which live until the call returns, then a null entry that argc does not count.
Expected<Options, std::string> parsed(std::vector<std::string> words) {
    words.insert(words.begin(), "quendral-convert");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseArguments(static_cast<int>(words.size()), argv.data());
}

TEST(Arguments, ReadingIsChosenOnceOrLeftToThePicture) {
    struct Case {
        std::vector<std::string> words;
        PixelValues reading;
    };
    const Case cases[] = {
        {{"isle.bmp"}, PixelValues::automatic},
        {{"--indices", "isle.bmp"}, PixelValues::indices},
        {{"-c", "isle.bmp"}, PixelValues::colours},
        {{"--colors", "--colours", "isle.bmp"}, PixelValues::colours},
        {{"isle.bmp", "--indices", "--indices"}, PixelValues::indices},
    };
    for (const Case& c : cases) {
        const auto options = parsed(c.words);
        ASSERT_TRUE(options.has_value()) << c.words.front();
        EXPECT_EQ(options->reading, c.reading) << c.words.front();
    }
    // Choosing both readings is refused whatever their order, even with the picture between them.
    for (const auto& words : {std::vector<std::string>{"--indices", "-c", "isle.bmp"},
                              std::vector<std::string>{"--colours", "isle.bmp", "--indices"}}) {
        const auto options = parsed(words);
        ASSERT_FALSE(options.has_value()) << words.front();
        EXPECT_EQ(options.error(), kIndicesAndColours);
    }
}

}  // namespace
}  // namespace quendral::cli
