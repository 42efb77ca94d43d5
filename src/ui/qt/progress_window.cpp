#include "ui/qt/progress_window.h"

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
      addedLines(new QLabel(this)),
      okButton(enterpresses(new QPushButton(textOf(kOk), this))) {
    setWindowTitle(textOf(Design::title));
    setFont(plainfont());
    showfocusframe(*this);
    paintgrey(*this);
    const QRect window = placeOf(Design::window);
    move(window.topLeft());
    setFixedSize(window.size());

    percentBar->setFont(barfont());
    percentBar->setGeometry(placeOf(Design::percentBar));
    percentBar->setbackcolor(colourOf(kWindowGrey));
    percentBar->setforecolor(colourOf(Design::barText));

    statusText->setGeometry(placeOf(Design::statusText));
    statusText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    statusText->setWordWrap(true);  // the completion text takes two lines

    addedLines->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addedLines->setTextFormat(Qt::PlainText);
    showAddedLines({});

    okButton->hide();
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);
}

void ProgressWindow::showAddedLines(const QStringList& lines) {
    const int count = static_cast<int>(lines.size());
    const int grown = count * Design::addedLineHeight;
    TwipsRect window = Design::window;
    window.height += grown;
    TwipsRect added = Design::addedLines;
    added.height = grown;
    TwipsRect ok = Design::okButton;
    ok.top += grown;
    setFixedSize(placeOf(window).size());
    addedLines->setGeometry(placeOf(added));
    // The window grows downward only: a line too wide for it ends in an ellipsis, and the
    // whole lines are the tool tip.
    QStringList shown;
    for (const QString& line : lines)
        shown.append(
            addedLines->fontMetrics().elidedText(line, Qt::ElideRight, addedLines->width()));
    addedLines->setText(shown.join(QLatin1Char('\n')));
    addedLines->setToolTip(shown == lines ? QString() : lines.join(QLatin1Char('\n')));
    addedLines->setVisible(count > 0);
    okButton->setGeometry(placeOf(ok));
}

void updateprogress(PictureBox& pb, float percent) {
    if (!pb.autoredraw()) pb.setautoredraw(true);
    pb.cls();
    pb.setscalewidth(100);
    pb.setdrawmode(PictureBox::kNotXorPen);
    const QString text = textOf(percentText(percent));
    pb.setcurrentx(50 - pb.textwidth(text) / 2);
    pb.setcurrenty((pb.scaleheight() - pb.textheight(text)) / 2);
    pb.print(text);
    pb.filledbox(0, 0, percent, pb.scaleheight());
    pb.refresh();
}

}  // namespace quendral::ui
