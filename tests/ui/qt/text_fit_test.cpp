#include <QScrollBar>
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
        const int grown = window.addedArea->height();
        QCOMPARE(window.addedText->height(), grown);  // whole: nothing scrolls
        QVERIFY(!window.addedArea->verticalScrollBar()->isVisible());
        QVERIFY(grown >= 3 * window.addedText->fontMetrics().lineSpacing());
        QCOMPARE(window.okButton->geometry(), ok.translated(0, grown));
        QVERIFY(window.okButton->geometry().top() >= window.addedArea->geometry().bottom());
        QCOMPARE(window.size(), QSize(size.width(), size.height() + grown));
        QVERIFY(window.rect().contains(window.okButton->geometry()));

        window.setAddedLines({});
        QCOMPARE(window.size(), size);
        QCOMPARE(window.okButton->geometry(), ok);
        QVERIFY(window.addedArea->isHidden());
    }

    // The completion text keeps "Done!", the map's name and "has been created." whole, clear of
    // OK: the window grows for the lines the name needs, and the folder is cut rather than
    // grow it. The whole text is in the tool tip whenever anything is cut. Run at each scale.
    void completionText_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("nameLength");
        for (const int depth : {0, 20}) {
            for (const int length : {8, 36, 60}) {
                const QString row = QString("%1 characters, %2 levels down").arg(length).arg(depth);
                QTest::newRow(qPrintable(row)) << depth << length;
            }
        }
    }
    void completionText() {
        QFETCH(int, depth);
        QFETCH(int, nameLength);
        const QString name =
            QString("Scenario_Ancient_Mediterranean_v2_with_the_Known_World_in_1200_AD")
                .left(nameLength - 3) +
            ".mp";
        QCOMPARE(name.size(), nameLength);
        QTemporaryDir scratch;
        QString folder = QDir::cleanPath(scratch.path());
        for (int level = 1; level <= depth; ++level)
            folder += QString("/Level %1").arg(level);
        QVERIFY(QDir().mkpath(folder) && QDir::setCurrent(folder));
        MainWindow window;
        QDir::setCurrent(QDir::rootPath());
        const QString full = "Done!  " + folder + "/" + name + " has been created.";
        window.host().showCompletion(full.toStdString(), name.toStdString());
        ProgressWindow& progress = *window.host().progressWindow();
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        const QLabel& label = *progress.statusText;
        checkLabels(progress, {});
        const QString shown = label.text();
        // Lines break at blanks or, within the path, between any two characters.
        const QString words = QString(shown).replace('\n', ' ').simplified();
        const QString unbroken = QString(shown).remove('\n');
        QVERIFY2(words.startsWith("Done! ") && words.endsWith(" has been created."),
                 qPrintable(shown));
        QVERIFY2(unbroken.contains("/" + name), qPrintable(shown));
        const QRect text = textRect(label).translated(label.pos());
        QVERIFY(progress.okButton->isVisible());
        QVERIFY2(!text.intersects(progress.okButton->geometry()), qPrintable(shown));
        QVERIFY(progress.rect().contains(text));
        QVERIFY(progress.rect().contains(progress.okButton->geometry()));
        const bool cut = shown.contains(QChar(0x2026));
        QCOMPARE(label.toolTip(), cut ? full : QString());
        // Twenty levels never fit: the window does not grow for the folder.
        if (depth > 0) QVERIFY2(cut, qPrintable(shown));
        // The window keeps its first size while the text fits in two lines.
        const QSize first = quendral::ui::placeOf(quendral::ui::StatusWindowDesign::window).size();
        if (shown.count('\n') < 2) QCOMPARE(progress.size(), first);
        // The next run starts at the first size, whatever this completion took.
        window.host().showProgress();
        QCOMPARE(progress.size(), first);
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
