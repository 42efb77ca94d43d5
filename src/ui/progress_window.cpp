#include "ui/progress_window.h"

#include <cmath>

#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/twips.h"

namespace quendral::ui {
namespace {

const QColor kBarText{0, 0, 192};

// A fixed dialog frame with a title and nothing else: no close box, no system menu.
constexpr Qt::WindowFlags kFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, kFrame),
      Picture1(new PictureBox(this)),
      Label1(new QLabel(this)),
      OKbttn(enterpresses(new QPushButton(QStringLiteral("OK"), this))) {
    setWindowTitle(QStringLiteral("Status"));
    setFont(plainfont());
    showfocusframe(*this);
    paintgrey(*this);
    move(twips(3735), twips(2850));
    setFixedSize(twips(4080), twips(1725));

    Picture1->setFont(barfont());
    Picture1->setGeometry(twipsrect(120, 240, 3855, 375));
    Picture1->setbackcolor(kWindowGrey);
    Picture1->setforecolor(kBarText);

    // Two lines of the plain face need 26 pixels, one more than the 375 twips of old: the
    // label reaches 30 pixels down, still clear of the OK button below it.
    Label1->setGeometry(twipsrect(480, 720, 3135, 450));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);  // the completion text takes two lines

    OKbttn->setGeometry(twipsrect(1680, 1200, 735, 495));
    OKbttn->hide();
    connect(OKbttn, &QPushButton::clicked, this, &QWidget::hide);
}

QString percenttext(float percent) {
    const long whole = std::lround(percent);
    return (whole == 0 ? QString() : QString::number(whole)) + QLatin1Char('%');
}

void updateprogress(PictureBox& pb, float percent) {
    if (!pb.autoredraw()) pb.setautoredraw(true);
    pb.cls();
    pb.setscalewidth(100);
    pb.setdrawmode(PictureBox::kNotXorPen);
    const QString text = percenttext(percent);
    pb.setcurrentx(50 - pb.textwidth(text) / 2);
    pb.setcurrenty((pb.scaleheight() - pb.textheight(text)) / 2);
    pb.print(text);
    pb.filledbox(0, 0, percent, pb.scaleheight());
    pb.refresh();
}

}  // namespace quendral::ui
