/*
 * Builds the Status window: a percentage bar, a wrapping status label, a scroll area holding extra
 * lines, and an OK button. setAddedLines and setTextLines each record one height, addedHeight_ or
 * textGrowth_, and then call layOut. layOut stacks the label, the added lines and OK downward from
 * their design places, and it shortens the visible added area when the screen cannot hold the
 * whole window. updateprogress redraws the bar from a cleared picture on each call.
 */
#include "ui/qt/progress_window.h"

#include <QScreen>
#include <algorithm>

#include "ui/qt/keyboard.h"
#include "ui/qt/look.h"

namespace quendral::ui {
namespace {

using Design = StatusWindowDesign;

// A fixed dialog frame with a title and nothing else: no close box, no system menu.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, kFrame),
      percentBar(new PictureBox(this)),
      statusText(new QLabel(this)),
      addedText(new QLabel),
      addedArea(new QScrollArea(this)),
      okButton(enterPresses(new QPushButton(textOf(kOk), this))) {
    setWindowTitle(textOf(Design::title));
    setFont(plainFont());
    showFocusFrame(*this);
    paintGrey(*this);
    // The design place gives both the first position and a fixed size; after this, layOut changes
    // only the height and, when it must, the position.
    const QRect window = placeOf(Design::window);
    move(window.topLeft());
    setFixedSize(window.size());

    percentBar->setFont(barFont());
    percentBar->setGeometry(placeOf(Design::percentBar));
    percentBar->setBackColor(colourOf(kWindowGrey));
    percentBar->setForeColor(colourOf(Design::barText));

    statusText->setGeometry(placeOf(Design::statusText));
    statusText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    statusText->setWordWrap(true);  // the completion text takes two lines

    addedText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addedText->setWordWrap(true);
    // Plain text keeps the run's lines from being read as markup.
    addedText->setTextFormat(Qt::PlainText);
    // The lines lie on the window's grey, as if the area were not there, until they scroll.
    addedArea->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the label take the viewport's width, so it wraps at the same width
    // that setAddedLines measures.
    addedArea->setWidgetResizable(true);
    addedArea->setWidget(addedText);
    addedArea->setAutoFillBackground(false);
    addedArea->viewport()->setAutoFillBackground(false);
    addedText->setAutoFillBackground(false);
    addedArea->setFocusPolicy(Qt::NoFocus);
    // Hidden until setAddedLines is given at least one line.
    addedArea->hide();

    okButton->setGeometry(placeOf(Design::okButton));
    okButton->hide();
    // OK only hides the window, so the same window can come back for the next run.
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void ProgressWindow::setAddedLines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines)
        shown << textOf(line);
    addedText->setText(shown.join(QLatin1Char('\n')));
    addedArea->setVisible(!lines.empty());
    // heightForWidth at the status text's width gives the height that shows every wrapped line
    // whole; with no lines the height is 0, so layOut adds nothing.
    addedHeight_ =
        lines.empty() ? 0 : addedText->heightForWidth(placeOf(Design::statusText).width());
    layOut();
}

void ProgressWindow::setTextLines(int lines) {
    // Fewer lines than the design's count give 0, never a negative growth; two lines more than
    // Design::textLines give two line spacings.
    const int extra = std::max(0, lines - Design::textLines);
    textGrowth_ = extra * statusText->fontMetrics().lineSpacing();
    layOut();
}

// The bar stays; the status text, the added lines under it and OK follow one another down,
// as far as the screen lets the window grow.
void ProgressWindow::layOut() {
    // The label keeps its top and grows only downward.
    const QRect text = placeOf(Design::statusText).adjusted(0, 0, 0, textGrowth_);
    statusText->setGeometry(text);
    const QRect window = placeOf(Design::window);
    const QRect frame = frameGeometry();
    const int wanted = window.height() + textGrowth_ + addedHeight_;
    const QRect work = screen()->availableGeometry();
    const ScreenFit fit =
        fitOnScreen({frame.x(), frame.y(), frame.width(), wanted + frame.height() - height()},
                    {work.x(), work.y(), work.width(), work.height()}, twips(Design::screenMargin));
    // For example, addedHeight_ 300 with a cut of 120 shows 180; a cut of 300 or more shows 0.
    const int shown = std::max(0, addedHeight_ - fit.cut);
    // The scroll bar appears only when part of the added lines is cut off.
    addedArea->setVerticalScrollBarPolicy(shown < addedHeight_ ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    addedArea->setGeometry(text.x(), text.y() + text.height(), text.width(), shown);
    okButton->setGeometry(placeOf(Design::okButton).translated(0, textGrowth_ + shown));
    // The window loses just the part of the added lines that is cut off.
    setFixedSize(window.width(), wanted - addedHeight_ + shown);
    // The window moves only when the fit changed its position.
    if (fit.left != frame.x() || fit.top != frame.y()) move(fit.left, fit.top);
}

void updateprogress(PictureBox& pictureBox, float percent) {
    if (!pictureBox.autoRedraw()) pictureBox.setAutoRedraw(true);
    pictureBox.clearScreen();
    // With the width scaled to 100, x coordinates are percentages, so the box below ends at
    // `percent`.
    pictureBox.setScaleWidth(100);
    pictureBox.setDrawMode(PictureBox::kNotXorPen);
    const QString text = textOf(percentText(percent));
    // Centred: half the text's width to the left of 50.
    pictureBox.setCurrentX(50 - pictureBox.textWidth(text) / 2);
    pictureBox.setCurrentY((pictureBox.scaleHeight() - pictureBox.textHeight(text)) / 2);
    pictureBox.print(text);
    // The box is drawn after the text, so the not-xor pen inverts the part of the text it covers.
    pictureBox.filledBox(0, 0, percent, pictureBox.scaleHeight());
    pictureBox.refresh();
}

}  // namespace quendral::ui
