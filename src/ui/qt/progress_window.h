#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/qt/picture_box.h"

// The "Status" window a run shows: the percentage bar, the phase text and an OK button that
// appears once a map has been made.
namespace quendral::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Lines under the completion text: the window grows down to hold them whole, and OK moves
    // down with them; with none, both are back at their first size and place. The window grows
    // no taller than its screen's working area less StatusWindowDesign::screenMargin, and moves
    // up as far as it must to show whole: past that the lines scroll.
    void setAddedLines(const std::vector<std::string>& lines);
    // The status text takes `lines` lines: past StatusWindowDesign::textLines the label grows down
    // a line's height for each, the window with it, and what lies below moves down.
    void setTextLines(int lines);

    PictureBox* const percentBar;
    QLabel* const statusText;
    QLabel* const addedText;
    QScrollArea* const addedArea;  // holds addedText
    QPushButton* const okButton;

  private:
    void layOut();

    int textGrowth_ = 0;
    int addedHeight_ = 0;
};

// Draws the bar for a whole-number percentage: the centred "###%" text and a box from the left
// edge to the percentage, drawn with the not-xor pen so the text under it shows inverted.
void updateprogress(PictureBox& pictureBox, float percent);

}  // namespace quendral::ui
