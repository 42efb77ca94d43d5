#include "ui/qt/progress_window.h"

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
      addedText(new QLabel(this)),
      okButton(enterPresses(new QPushButton(textOf(kOk), this))) {
    setWindowTitle(textOf(Design::title));
    setFont(plainFont());
    showFocusFrame(*this);
    paintGrey(*this);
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
    addedText->setTextFormat(Qt::PlainText);
    addedText->hide();

    okButton->setGeometry(placeOf(Design::okButton));
    okButton->hide();
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void ProgressWindow::setAddedLines(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines)
        shown << textOf(line);
    addedText->setText(shown.join(QLatin1Char('\n')));
    addedText->setVisible(!lines.empty());
    addedHeight_ =
        lines.empty() ? 0 : addedText->heightForWidth(placeOf(Design::statusText).width());
    layOut();
}

void ProgressWindow::setTextLines(int lines) {
    const int extra = std::max(0, lines - Design::textLines);
    textGrowth_ = extra * statusText->fontMetrics().lineSpacing();
    layOut();
}

// The bar stays; the status text, the added lines under it and OK follow one another down.
void ProgressWindow::layOut() {
    const QRect text = placeOf(Design::statusText).adjusted(0, 0, 0, textGrowth_);
    statusText->setGeometry(text);
    addedText->setGeometry(text.x(), text.y() + text.height(), text.width(), addedHeight_);
    const int grown = textGrowth_ + addedHeight_;
    okButton->setGeometry(placeOf(Design::okButton).translated(0, grown));
    const QRect window = placeOf(Design::window);
    setFixedSize(window.width(), window.height() + grown);
}

void updateprogress(PictureBox& pictureBox, float percent) {
    if (!pictureBox.autoRedraw()) pictureBox.setAutoRedraw(true);
    pictureBox.clearScreen();
    pictureBox.setScaleWidth(100);
    pictureBox.setDrawMode(PictureBox::kNotXorPen);
    const QString text = textOf(percentText(percent));
    pictureBox.setCurrentX(50 - pictureBox.textWidth(text) / 2);
    pictureBox.setCurrentY((pictureBox.scaleHeight() - pictureBox.textHeight(text)) / 2);
    pictureBox.print(text);
    pictureBox.filledBox(0, 0, percent, pictureBox.scaleHeight());
    pictureBox.refresh();
}

}  // namespace quendral::ui
