#include <QTemporaryDir>
#include <QtTest>

#include "ui/qt/look.h"
#include "ui/qt/main_window.h"
#include "ui/qt/progress_window.h"

using quendral::ui::AboutBox;
using quendral::ui::MainWindow;
using quendral::ui::ProgressWindow;

// Run once for each QT_SCALE_FACTOR by ctest: every label shows its whole text, in the face
// of the window it sits in.
namespace {

// Where the label's text lands, as the label lays it out.
QRect textRect(const QLabel& label) {
    int flags = static_cast<int>(label.alignment());
    if (label.wordWrap()) flags |= Qt::TextWordWrap;
    return label.fontMetrics().boundingRect(label.contentsRect(), flags, label.text());
}

void checkLabels(const QWidget& window, const QStringList& informal) {
    const QString plain = QFontInfo(quendral::ui::plainFont()).family();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->window() != &window || label->text().isEmpty()) continue;
        const QString what = window.windowTitle() + ": \"" + label->text() + "\"";
        QVERIFY2(label->contentsRect().contains(textRect(*label)),
                 qPrintable(what + " is cut off"));
        if (!informal.contains(label->text())) {
            QVERIFY2(label->fontInfo().family() == plain, qPrintable(what + " is not plain"));
            QCOMPARE(label->fontInfo().pixelSize(),
                     QFontInfo(quendral::ui::plainFont()).pixelSize());
        }
    }
}

}  // namespace

class TextFitTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindowAndAboutBox() {
        MainWindow window;
        window.show();
        window.aboutButton->click();
        QVERIFY(window.aboutBox() != nullptr);
        checkLabels(window, {});
        checkLabels(*window.aboutBox(), {QStringLiteral("QUENDRAL")});
    }

    void progressWindowPhases_data() {
        QTest::addColumn<QString>("phase");
        QTest::newRow("reading") << "Reading BMP file...";
        QTest::newRow("writing") << "Creating CivII map file...";
        QTest::newRow("done") << "Done!  /home/user/maps/isle.mp has been created.";
    }
    void progressWindowPhases() {
        QFETCH(QString, phase);
        ProgressWindow window;
        window.show();
        window.statusText->setText(phase);
        checkLabels(window, {});
    }

    // Lines added under the completion text show whole: the window grows down and OK moves
    // down with them, below every line; the rest stays where it was.
    void addedLines() {
        ProgressWindow window;
        window.show();
        const QRect bar = window.percentBar->geometry();
        const QRect text = window.statusText->geometry();
        const QRect ok = window.okButton->geometry();
        const QSize size = window.size();
        window.statusText->setText("Done!  /home/user/maps/isle.mp has been created.");
        window.setAddedLines({"read by colour (painted in the template's colours)",
                              "by colour: 12 of 4000 pixels far from every terrain colour (more "
                              "than 15 away), given their neighbours' terrain.",
                              "the picture ends early; the missing pixels were read as 0."});
        checkLabels(window, {});
        QCOMPARE(window.percentBar->geometry(), bar);
        QCOMPARE(window.statusText->geometry(), text);
        const int grown = window.addedText->height();
        QVERIFY(grown >= 3 * window.addedText->fontMetrics().lineSpacing());
        QCOMPARE(window.okButton->geometry(), ok.translated(0, grown));
        QVERIFY(window.okButton->geometry().top() >= window.addedText->geometry().bottom());
        QCOMPARE(window.size(), QSize(size.width(), size.height() + grown));
        QVERIFY(window.rect().contains(window.okButton->geometry()));

        window.setAddedLines({});
        QCOMPARE(window.size(), size);
        QCOMPARE(window.okButton->geometry(), ok);
        QVERIFY(window.addedText->isHidden());
    }

    // The completion text keeps "Done!", the file name and "has been created." in view however
    // deep the folder; the whole text is in the tool tip when the folder is cut.
    void completionText_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("elided");
        QTest::newRow("fits") << QStringList{"maps"} << false;
        QTest::newRow("deep") << QStringList{"home", "ann", "Custom maps", "Archipelago"} << true;
        QTest::newRow("one long name") << QStringList{QString(120, 'x')} << true;
    }
    void completionText() {
        QFETCH(QStringList, folders);
        QFETCH(bool, elided);
        QTemporaryDir scratch;
        const QString deep = scratch.filePath(folders.join('/'));
        QVERIFY(QDir().mkpath(deep) && QDir::setCurrent(deep));
        MainWindow window;
        QDir::setCurrent(QDir::rootPath());
        const QString full = "Done!  " + deep + "/archipelago-large.mp has been created.";
        window.host().setPhaseText(full.toStdString());
        const QLabel& label = *window.host().progressWindow()->statusText;
        checkLabels(*window.host().progressWindow(), {});
        QCOMPARE(label.text() != full, elided);
        QCOMPARE(label.toolTip(), elided ? full : QString());
        QVERIFY(label.text().startsWith("Done!  /"));
        QVERIFY(label.text().endsWith("/archipelago-large.mp has been created."));
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
