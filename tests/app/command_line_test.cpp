/*
 * Tests the app's command line in two ways. parsing_data and parsing pass word lists straight to
 * parseArguments and compare the chosen action and picture name. program_data and program start
 * the built GUI program as a child process with no display and compare its exit status, standard
 * output and standard error exactly. Each data slot declares columns that its test slot reads back
 * by name with QFETCH, so names and types must match in both.
 */
#include <QProcess>
#include <QtTest>

#include "app/arguments.h"
#include "app/display_check.h"

using quendral::app::Arguments;
using quendral::app::parseArguments;
using Action = Arguments::Action;

// Registers Action with Qt's meta-type system; without this, addColumn<Action> and QFETCH cannot
// carry the enum through the rows.
Q_DECLARE_METATYPE(Action)

namespace {

const QString kUsageLine = QString::fromLatin1(quendral::app::kUsage) + '\n';

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void parsing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("picture");
        QTest::newRow("none") << QStringList{} << Action::window << "";
        QTest::newRow("a picture")
            << QStringList{"maps/isle.bmp"} << Action::window << "maps/isle.bmp";
        // After "--", a word that starts with "-" is taken as the picture's name, not as an
        // option.
        QTest::newRow("a picture after --")
            << QStringList{"--", "-isle.bmp"} << Action::window << "-isle.bmp";
        QTest::newRow("--help") << QStringList{"--help"} << Action::help << "";
        QTest::newRow("-h") << QStringList{"-h"} << Action::help << "";
        QTest::newRow("--version") << QStringList{"--version"} << Action::version << "";
        QTest::newRow("-v") << QStringList{"-v"} << Action::version << "";
        // Help or version given with another word is not obeyed; it becomes a usage error and the
        // picture stays empty.
        QTest::newRow("--version and more")
            << QStringList{"--version", "a.bmp"} << Action::usage << "";
        QTest::newRow("an option") << QStringList{"--force"} << Action::usage << "";
        QTest::newRow("a Qt option") << QStringList{"-platform", "xcb"} << Action::usage << "";
        QTest::newRow("two pictures") << QStringList{"a.bmp", "b.bmp"} << Action::usage << "";
        QTest::newRow("--help and more") << QStringList{"--help", "a.bmp"} << Action::usage << "";
        QTest::newRow("empty name") << QStringList{""} << Action::usage << "";
        QTest::newRow("-- alone") << QStringList{"--"} << Action::usage << "";
    }
    // parseArguments takes std::string words, so each QString is converted first. For every action
    // but window, the expected picture is empty.
    void parsing() {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, picture);
        std::vector<std::string> given;
        for (const QString& argument : arguments)
            given.push_back(argument.toStdString());
        const Arguments parsed = parseArguments(given);
        QCOMPARE(parsed.action, action);
        QCOMPARE(QString::fromStdString(parsed.picture), picture);
    }

    // The program itself, without a display: what it prints and its exit status.
    void program_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << QString::fromStdString(quendral::app::helpText()) + '\n'
                              << "";
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QStringLiteral("quendral " QUENDRAL_EXPECTED_VERSION "\n")
                                 << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << kUsageLine;
        // This row also runs without a display, yet it expects the usage error, because the words
        // are checked before the display is.
        QTest::newRow("two pictures") << QStringList{"a.bmp", "b.bmp"} << 2 << "" << kUsageLine;
        // Valid words but no display end the run with status 1 and the no-display message, whether
        // or not a picture is named.
        QTest::newRow("no display")
            << QStringList{} << 1 << "" << QString::fromLatin1(quendral::app::kNoDisplay) + '\n';
        QTest::newRow("no display, a picture")
            << QStringList{"isle.bmp"} << 1 << ""
            << QString::fromLatin1(quendral::app::kNoDisplay) + '\n';
    }
    // The help says what the window does and names its argument and options, in 80 columns.
    void help() {
        const QStringList lines = QString::fromStdString(quendral::app::helpText()).split('\n');
        QCOMPARE(lines.front(), QString::fromLatin1(quendral::app::kUsage));
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // Each phrase is searched for in the whole help text, so it may sit on any line; a failure
        // names the missing phrase.
        for (const char* word : {"Make Civ2 map", "PICTURE.bmp", "--help", "--version"})
            QVERIFY2(quendral::app::helpText().find(word) != std::string::npos, word);
    }

    void program() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removing both display variables and forcing the xcb platform leaves the program no
        // display to reach, so the no-display rows give the same result on every machine.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUENDRAL_GUI), arguments);
        // waitForFinished returns false if 30 seconds pass first; that fails the row instead of
        // hanging the test.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
