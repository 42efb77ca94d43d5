#pragma once

#include <QPointer>
#include <string>
#include <string_view>
#include <vector>

#include "mapbuild/host.h"
#include "mapbuild/random_source.h"
#include "ui/qt/file_list.h"
#include "ui/qt/progress_window.h"

// Drives a run from the windows: the file list's pick, message boxes and the progress window.
namespace quendral::ui {

class WindowHost : public Host {
  public:
    // The progress window is made on first use, as a window of its own over `owner`.
    WindowHost(const FileList& files, QWidget& owner) : files_(files), owner_(owner) {}

    // The progress window, or null before the first run has shown it.
    ProgressWindow* progressWindow() const { return progress_; }

    // The Status window's text in the lines it needs: a deep folder elided first, then, past
    // the most lines, the middle of `name`, the file name quoted after the folder.
    void setPhaseText(std::string_view text, std::string_view name = {});
    // The run made its map, named `mapName` in `text`: the Status window shows the text and its
    // OK button takes the focus.
    void showCompletion(std::string_view text, std::string_view mapName,
                        const std::vector<std::string>& added = {});

    void message(std::string_view text, std::string_view title) override;
    bool askOkCancel(std::string_view text, std::string_view title) override;
    void showProgress() override;
    void showPhase(std::string_view text) override;
    void hideProgress() override;
    void updateprogress(float percent) override;
    std::uint32_t random() override { return random_.next(); }
    void randoms(std::span<std::uint32_t> numbers) override { random_.fill(numbers); }

  private:
    ProgressWindow& progress();
    void refreshProgress();
    void showOkButton();

    const FileList& files_;
    QWidget& owner_;
    QPointer<ProgressWindow> progress_;
    RandomSource random_;
};

// The answer a message box gives: 1 for OK, 2 for Cancel.
enum class Answer { ok = 1, cancel = 2 };

// An application-modal box with the text and title and no icon; OK alone, or OK (the default)
// and Cancel. Where the text quotes `folder` and would be too wide, the folder is elided and the
// whole text is the box's tool tip. Texts are bytes, as the run and the system give them.
Answer messageBox(QWidget* parent, std::string_view text, std::string_view title, bool withCancel,
                  std::string_view folder = {});

}  // namespace quendral::ui
