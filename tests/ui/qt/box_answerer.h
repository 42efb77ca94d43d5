#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

// Answers the message boxes a run shows, from a timer, and records what they said. A probe
// runs while each box is up, that is while the run is under way.
namespace quendral::testing {

struct BoxSeen {
    QString text;
    QString title;
    QStringList buttons;
    QFont font;  // the face of the text
    QString toolTip;
    int textWidth = 0;  // how wide the text is laid out
};

class BoxAnswerer {
  public:
    std::deque<QMessageBox::StandardButton> answers;  // OK once they run out
    std::function<void()> probe;
    std::vector<BoxSeen> seen;

    BoxAnswerer() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

  private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        BoxSeen shown{box->text(),
                      box->windowTitle(),
                      {},
                      label ? label->font() : QFont(),
                      box->toolTip(),
                      label ? label->sizeHint().width() : 0};
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text();
        seen.push_back(shown);
        if (probe) probe();
        QMessageBox::StandardButton which = QMessageBox::Ok;
        if (!answers.empty()) {
            which = answers.front();
            answers.pop_front();
        }
        box->button(which)->click();
    }

    QTimer timer_;
};

}  // namespace quendral::testing
