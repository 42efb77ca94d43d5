#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "mapbuild/host.h"

namespace quendral::testing {

struct Shown {
    std::string text;
    std::string title;
    bool operator==(const Shown&) const = default;
};

// A host that records what the run asked of it and answers from a script.
class RecordingHost : public Host {
  public:
    std::deque<bool> answers;  // for askOkCancel; OK when the script has run out
    // For random(), as numbers in [0, 1); running out is a test failure.
    std::deque<double> draws;

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<std::string> notices;
    std::vector<std::string> added;   // the lines under the last completion text
    std::vector<float> bars;          // every updateprogress value, in order
    std::vector<std::string> events;  // window operations in order
    std::string phase;
    bool visible = false;
    bool okButton = false;
    std::function<void(float)> onBar;  // called with every bar drawn, for a test's own doings

    void message(std::string_view text, std::string_view title) override {
        messages.push_back({std::string{text}, std::string{title}});
        events.push_back("message");
    }
    bool askOkCancel(std::string_view text, std::string_view title) override {
        questions.push_back({std::string{text}, std::string{title}});
        events.push_back("question");
        if (answers.empty()) return true;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showProgress() override {
        visible = true;
        events.push_back("show");
    }
    void showPhase(std::string_view text) override {
        phase = text;
        events.push_back("text:" + phase);
        events.push_back("refresh");
    }
    void hideProgress() override {
        visible = false;
        events.push_back("hide");
    }
    // What the windows do with a finished run's completion text and the lines under it.
    void showCompletion(std::string_view text, std::vector<std::string> lines = {}) {
        added = std::move(lines);
        okButton = true;
        events.push_back("ok");
        showPhase(text);
    }
    void updateprogress(float percent) override {
        bars.push_back(percent);
        if (onBar) onBar(percent);
    }
    std::uint32_t random() override {
        if (draws.empty()) throw std::logic_error("the test scripted too few random draws");
        const double u = draws.front();
        draws.pop_front();
        if (!(u >= 0 && u < 1)) throw std::logic_error("a scripted draw lies outside [0, 1)");
        return static_cast<std::uint32_t>(std::ldexp(u, 32));
    }
};

}  // namespace quendral::testing
