#pragma once

#include <QLabel>
#include <QStringList>
#include <QPushButton>
#include <QWidget>

#include "ui/qt/picture_box.h"

// The "Status" window a run shows: the percentage bar, the phase text and an OK button that
// appears once a map has been made.
namespace quendral::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Shows `lines` under the status text, growing the window by a line each; none puts the
    // window back to its design size.
    void showAddedLines(const QStringList& lines);

    PictureBox* const percentBar;
    QLabel* const statusText;
    QLabel* const addedLines;
    QPushButton* const okButton;
};

// Draws the bar for a whole-number percentage: the centred "###%" text and a box from the left
// edge to the percentage, drawn with the not-xor pen so the text under it shows inverted.
void updateprogress(PictureBox& pb, float percent);

}  // namespace quendral::ui
