#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What a map-making run needs from whoever drives it: asking and telling the user, the
// progress window and the random source. The windows, the command line, the fuzzer and the
// tests each provide one.
namespace quendral {

class Host {
  public:
    virtual ~Host() = default;

    // A modal message box with an OK button.
    virtual void message(std::string_view text, std::string_view title) = 0;
    // A modal message box with OK and Cancel; true for OK.
    virtual bool askOkCancel(std::string_view text, std::string_view title) = 0;

    // The progress window: shown, given the text of the run's phase (drawn at once), hidden.
    virtual void showProgress() = 0;
    virtual void showPhase(std::string_view text) = 0;
    virtual void hideProgress() = 0;
    // Redraws the bar at once for a whole-number percentage.
    virtual void updateprogress(float percent) = 0;

    // A uniform number u in [0, 1), from a source that is never reseeded while the tool runs,
    // as a 32-bit binary fraction: u x 2^32. Whole-number arithmetic on it is exact, and
    // numbers outside [0, 1) cannot arise.
    virtual std::uint32_t random() = 0;
    // As many numbers of the same source as `numbers` holds, in order, as that many calls of
    // random() give. A 24-bit picture takes three a pixel, a row at a time.
    virtual void randoms(std::span<std::uint32_t> numbers) {
        for (std::uint32_t& u : numbers)
            u = random();
    }
};

}  // namespace quendral
