#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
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
    std::string folderpath;
    std::string filename;
    std::deque<bool> answers;  // for askokcancel; OK when the script has run out
    // For random(), as numbers in [0, 1); running out is a test failure.
    std::deque<double> draws;

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::vector<std::string> notices;
    std::vector<float> bars;          // every updateprogress value, in order
    std::vector<std::string> events;  // window operations in order
    std::string phase;
    bool visible = false;
    bool okbutton = false;
    std::function<void(float)> onbar;  // called with every bar drawn, for a test's own doings

    std::string folder() const override { return folderpath; }
    std::string selectedfile() const override { return filename; }
    void message(std::string_view text, std::string_view title) override {
        messages.push_back({std::string{text}, std::string{title}});
        events.push_back("message");
    }
    bool askokcancel(std::string_view text, std::string_view title) override {
        questions.push_back({std::string{text}, std::string{title}});
        events.push_back("question");
        if (answers.empty()) return true;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void notice(std::string_view text) override { notices.emplace_back(text); }
    void showprogress() override {
        visible = true;
        events.push_back("show");
    }
    void setphasetext(std::string_view text) override {
        phase = text;
        events.push_back("text:" + phase);
    }
    void refreshprogress() override { events.push_back("refresh"); }
    void hideprogress() override {
        visible = false;
        events.push_back("hide");
    }
    void showokbutton() override {
        okbutton = true;
        events.push_back("ok");
    }
    void updateprogress(float percent) override {
        bars.push_back(percent);
        if (onbar) onbar(percent);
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
