/*
 * Checks ProgressWindow's starting layout and what updateprogress draws into percentBar's image,
 * reading that image pixel by pixel. Two helpers do the reading: one counts colours over a range
 * of columns, the other finds the leftmost and rightmost text columns. Every drawing is judged
 * against four expected colours: grey background, blue text, bar fill, and white text over the
 * fill. Each test builds its own window, so no state passes between tests.
 */
#include <QtTest>

#include "ui/qt/progress_window.h"

using quendral::ui::ProgressWindow;
using quendral::ui::updateprogress;

namespace {

const QRgb kGrey = qRgb(192, 192, 192);
const QRgb kText = qRgb(0, 0, 192);
const QRgb kBar = qRgb(63, 63, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// How often each colour occurs in the columns [from, to) of the image.
QMap<QRgb, int> colours(const QImage& image, int from, int to) {
    QMap<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = from; x < to; ++x)
            ++seen[image.pixel(x, y) | 0xFF000000u];
    return seen;
}

// The columns that hold text pixels of either kind.
std::pair<int, int> textColumns(const QImage& image) {
    // Starting at width and -1 means an image with no text pixels gives {width, -1}.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            if (c == kText || c == kWhite) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void settingsAtCreation() {
        ProgressWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Status"));
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & Qt::WindowSystemMenuHint));
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.size(), QSize(272, 115));
        QCOMPARE(window.percentBar->geometry(), QRect(8, 16, 257, 25));
        QVERIFY(window.okButton->isHidden());
        QCOMPARE(window.okButton->text(), QStringLiteral("OK"));
        QVERIFY(window.statusText->text().isEmpty());
        QVERIFY(!window.percentBar->autoRedraw());
    }

    void zeroShowsCentredPercentSignOnGrey() {
        ProgressWindow window;
        updateprogress(*window.percentBar, 0);
        const QImage& image = window.percentBar->image();
        // Auto redraw is off at creation and is turned on by the first update.
        QVERIFY(window.percentBar->autoRedraw());
        const auto seen = colours(image, 0, image.width());
        // QMap keys come back in ascending order, so 0xFF0000C0 (text) comes before 0xFFC0C0C0
        // (grey).
        QCOMPARE(seen.keys(), (QList<QRgb>{kText, kGrey}));
        const auto [first, last] = textColumns(image);
        // Margins are first and width-1-last; their difference is width-(first+last+1). For
        // example, width 100 with text in columns 45..54 gives 0.
        QVERIFY(std::abs((first + last + 1) - image.width()) <= 2);
    }

    void fullBarInvertsAllText() {
        ProgressWindow window;
        updateprogress(*window.percentBar, 100);
        const QImage& image = window.percentBar->image();
        const auto seen = colours(image, 0, image.width());
        QCOMPARE(seen.keys(), (QList<QRgb>{kBar, kWhite}));
    }

    void halfBarSplitsTheText() {
        ProgressWindow window;
        updateprogress(*window.percentBar, 50);
        const QImage& image = window.percentBar->image();
        // Column middle is left out of both checks, so neither depends on which side the edge
        // pixel falls.
        const int middle = image.width() / 2;
        QCOMPARE(colours(image, 0, middle).keys(), (QList<QRgb>{kBar, kWhite}));
        QCOMPARE(colours(image, middle + 1, image.width()).keys(), (QList<QRgb>{kText, kGrey}));
    }

    // Nothing of a longer bar survives a shorter one, and drawing twice changes nothing.
    // The glyphs of "100%" stand apart: a clear column between each and the next.
    void digitsStandApart() {
        ProgressWindow window;
        updateprogress(*window.percentBar, 100);
        const QImage& image = window.percentBar->image();
        int glyphs = 0;
        bool inGlyph = false;
        // A glyph starts at a column holding white after one without it; four starts for "100%"
        // means a clear column separates each glyph from the next.
        for (int x = 0; x < image.width(); ++x) {
            const bool text = colours(image, x, x + 1).contains(kWhite);
            if (text && !inGlyph) ++glyphs;
            inGlyph = text;
        }
        QCOMPARE(glyphs, 4);
        const auto [first, last] = textColumns(image);
        // The text touches neither the first nor the last column.
        QVERIFY(first > 0 && last < image.width() - 1);
    }

    void smallerValueRedrawsFromScratch() {
        ProgressWindow window;
        updateprogress(*window.percentBar, 100);
        updateprogress(*window.percentBar, 10);
        // Taken by value, so the later check compares against this first drawing of 10.
        const QImage once = window.percentBar->image();
        // If the image were 250 wide, edge would be 25, and columns from 26 on must show no fill
        // left over from 100.
        const int edge = once.width() / 10;
        QCOMPARE(colours(once, edge + 1, once.width()).keys(), (QList<QRgb>{kText, kGrey}));
        updateprogress(*window.percentBar, 10);
        QCOMPARE(window.percentBar->image(), once);
    }

    void okButtonHidesTheWindow() {
        ProgressWindow window;
        window.show();
        window.okButton->show();
        QTest::mouseClick(window.okButton, Qt::LeftButton);
        QVERIFY(window.isHidden());
    }
};

QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
