// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The application shell: its title, the error box and where failures go.
#include "base/command_edge.h"
#include "base/failure_text.h"
#include "base/program_error.h"
#include "shell/application_title.h"
#include "shell/error_box.h"
#include "shell/shell_application.h"
#include "ui/card_cell.h"
#include "ui/main_window.h"
#include "ui/open_picture_dialog.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace zarneko;

namespace {

// Throws from its event handler, like a command that fails.
class FailingReceiver : public QObject
{
public:
    // Handles only QEvent::User specially: each one throws a ProgramError numbered from the
    // pre-incremented counter, so the first posted event fails as "Failure number 1". Every other
    // event goes to QObject::event unchanged.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw ProgramError(QStringLiteral("Failure number %1").arg(++m_failures));
        return QObject::event(event);
    }

private:
    // Counts the failures thrown so far, starting at zero, so the numbers in the messages show the
    // order in which the events were delivered.
    int m_failures = 0;
};

} // namespace

// Checks the title derived from the executable path and the text a failure message gets in the
// box. It also checks that failures from handlers, commands, the preview and program start each
// reach ErrorBox, one box at a time.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void title_data();
    void title();
    void boxText_data();
    void boxText();
    void failureInHandlerReachesTheBox_data();
    void failureInHandlerReachesTheBox();
    void everyFailureHasItsBox();
    void aFloodOfFailuresIsCounted();
    void failedPreviewCommandReachesTheBox();
    void failureWhileStarting();
    void nothingIsWritten();

private:
    // One recorded box: the caption and the text the presenter was handed.
    struct Shown
    {
        QString caption;
        QString text;
    };
    // Boxes in the order they were presented. It is emptied before every test function, so indexes
    // and sizes count only that test's failures.
    QList<Shown> m_shown;
};

void TestShell::init()
{
    m_shown.clear();
    // Swaps the real box for a recorder, so tests read what would have been shown instead of
    // waiting on a modal window.
    ErrorBox::setPresenter([this](const QString &caption, const QString &text) { m_shown.append({caption, text}); });
}

void TestShell::cleanup()
{
    // Drops the recording presenter set in init, or the one a test installed itself, so it does
    // not outlive the test function.
    ErrorBox::setPresenter({});
}

// The rows say the title is the last path part with only its last extension dropped. An all-lower
// name stays as it is, while upper or mixed case becomes "Zarneko": "/opt/ZARNEKO.EXE" gives
// "ZARNEKO", then "Zarneko". An empty path gives an empty title.
void TestShell::title_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");

    QTest::newRow("installed program") << "/usr/bin/Zarneko"
                                       << "Zarneko";
    QTest::newRow("first letter kept as it is") << "/usr/local/bin/zarneko"
                                                << "zarneko";
    QTest::newRow("upper case with extension") << "/opt/ZARNEKO.EXE"
                                               << "Zarneko";
    QTest::newRow("mixed case") << "/home/op/ZarNeKo"
                                << "Zarneko";
    QTest::newRow("only the last extension goes") << "/a/Zarneko.test.bin"
                                                  << "Zarneko.test";
    QTest::newRow("one letter") << "/a/Z"
                                << "Z";
    QTest::newRow("no name") << ""
                             << "";
}

void TestShell::title()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(executable), title);
}

// The rows probe which last characters get a full stop added. Letters, digits, the Turkish dotless
// i and '/' (0x2F, just above '.') get one. ',' (0x2C), '-' (0x2D), quotes, brackets, '!', '.' and
// a trailing space do not, and an empty message stays empty.
void TestShell::boxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("letter") << "Bitmap image is not valid"
                            << "Bitmap image is not valid.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("quote of the conversion error") << "'abc' is not a valid integer value"
                                                   << "'abc' is not a valid integer value.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("closing bracket") << "Unknown picture file extension (.jpg)"
                                     << "Unknown picture file extension (.jpg)";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("single quote") << "''"
                                  << "''";
    QTest::newRow("double quote") << "say \"x\""
                                  << "say \"x\"";
    QTest::newRow("comma, below the full stop") << "a,"
                                                << "a,";
    QTest::newRow("hyphen, below the full stop") << "a-"
                                                 << "a-";
    QTest::newRow("slash, just above the full stop") << "a/"
                                                     << "a/.";
    QTest::newRow("Turkish dotless i") << QString::fromUtf8("Hatalı") << QString::fromUtf8("Hatalı.");
    QTest::newRow("space") << "x "
                           << "x ";
}

void TestShell::boxText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(failureText(message), text);
}

void TestShell::failureInHandlerReachesTheBox_data()
{
    QTest::addColumn<QString>("count"); // typed into Edit1 before "Başlat"; empty: a picture change instead
    QTest::addColumn<QString>("pictureFile");
    QTest::addColumn<QString>("text");

    QTest::newRow("batch count that is no number") << "12a"
                                                   << ""
                                                   << "'12a' is not a valid integer value.";
    // Typing nothing still goes the "Başlat" way, and the empty text is quoted as ''.
    QTest::newRow("empty batch count") << ""
                                       << ""
                                       << "'' is not a valid integer value.";
    QTest::newRow("unknown picture kind") << "<picture>"
                                          << "/tmp/card.jpg"
                                          << "Unknown picture file extension (.jpg)";
    QTest::newRow("missing picture file") << "<picture>"
                                          << "/nonexistent/card.bmp"
                                          << "Cannot open file /nonexistent/card.bmp.";
}

void TestShell::failureInHandlerReachesTheBox()
{
    QFETCH(QString, count);
    QFETCH(QString, pictureFile);
    QFETCH(QString, text);

    // The picture rows type this same code into Edit1 before pressing Button5.
    qputenv("ZARNEKO_ACCESS_CODE", "Kod2026");
    CardRandom random;
    TForm1 window(random);
    window.show();
    window.activateWindow();
    // The clicks below need the window active, not only exposed.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));

    // The failing command is pressed as the operator would, so the failure
    // leaves its handler and passes through the event dispatch.
    if (count == QLatin1String("<picture>")) {
        edit->setText(QStringLiteral("Kod2026"));
        // The picture change takes this path as the chosen file, so the row decides the failure:
        // the wrong kind or a file that is not there.
        OpenPictureDialog::setNextAnswer(pictureFile);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button5")), Qt::LeftButton);
    } else {
        edit->setText(count);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    }
    QVERIFY(m_shown.isEmpty()); // the box opens once the event is over
    // One pass of the event loop is enough for the deferred box. The caption is this test
    // program's own name, as the title rules above make it.
    QCoreApplication::processEvents();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, QStringLiteral("tst_shell"));
    QCOMPARE(m_shown[0].text, text);

    // The window works on.
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("Button1"))->isDown());
    // Button2 must still fill the first cells afterwards, and no wait cursor may be left behind by
    // the failed command.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(window.findChild<CardCell *>(QStringLiteral("No1"))->text(), QStringLiteral("1"));
    QCOMPARE(window.findChild<CardCell *>(QStringLiteral("A1"))->text(), QStringLiteral("2"));
    QVERIFY(!QApplication::overrideCursor());
}

// Three failures in a row give three boxes, one after another, in order;
// a failure that escapes an event handler is caught by the last net.
void TestShell::everyFailureHasItsBox()
{
    FailingReceiver receiver;
    for (int i = 0; i < 3; ++i)
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // All three throws leave the handler during this one pass. QTRY allows the boxes, which come
    // one after another, to arrive on later passes.
    QCoreApplication::processEvents(); // the three failures, and their boxes
    QTRY_COMPARE(m_shown.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_shown[i].text, QStringLiteral("Failure number %1.").arg(i + 1));

    // Commands catch their own failures at their edge: the same boxes.
    for (int i = 0; i < 3; ++i)
        runCommand([i] { throw ProgramError(QStringLiteral("Command %1").arg(i)); });
    // runCommand only queues the box, so right after the three calls the count is still the
    // earlier three.
    QVERIFY(m_shown.size() == 3); // not while the command is under way
    QTRY_COMPARE(m_shown.size(), 6);
    // The sixth box belongs to the third command (i = 2), which shows that order is kept.
    QCOMPARE(m_shown[5].text, QStringLiteral("Command 2."));
}

// Boxes while one is open: the later failures wait and come one by one; a
// flood of them is counted, and one box says how many more there were.
void TestShell::aFloodOfFailuresIsCounted()
{
    // Stays -1 unless the first box's presenter runs its flood; 1 then proves no box was shown
    // over the open one.
    int shownWhileOpen = -1;
    ErrorBox::setPresenter([&](const QString &caption, const QString &text) {
        m_shown.append({caption, text});
        // Only the first box starts the flood; the presenter calls that follow just record.
        if (m_shown.size() == 1) {
            // While the first box is open, a hundred more failures.
            for (int i = 0; i < 100; ++i)
                runCommand([i] { throw ProgramError(QStringLiteral("More %1").arg(i)); });
            // Runs the loop while the first box is still "open", the point at which a second box
            // must not appear.
            QCoreApplication::processEvents();
            shownWhileOpen = int(m_shown.size());
        }
    });
    runCommand([] { throw ProgramError("First"); });
    // Expected boxes: the first, then kMostWaiting waiting failures in order, then one summary
    // counting the remaining 100 - kMostWaiting.
    QTRY_COMPARE(m_shown.size(), 1 + ShellApplication::kMostWaiting + 1);
    QCOMPARE(shownWhileOpen, 1); // none over the open box
    QCOMPARE(m_shown[1].text, QStringLiteral("More 0."));
    QCOMPARE(m_shown[ShellApplication::kMostWaiting].text,
        QStringLiteral("More %1.").arg(ShellApplication::kMostWaiting - 1));
    QCOMPARE(m_shown.back().text,
        QStringLiteral("Bunlardan sonra %1 hata daha oldu.").arg(100 - ShellApplication::kMostWaiting));
    // A short pause and a recount show nothing else trickles in after the summary.
    QTest::qWait(50);
    QCOMPARE(m_shown.size(), 1 + ShellApplication::kMostWaiting + 1);
}

// A preview command that fails (here: printing without a printer) reaches
// the same box, and the preview works on.
void TestShell::failedPreviewCommandReachesTheBox()
{
    // With the print server pointed at a path that does not exist, no printer is found, so
    // printing fails with the Turkish message.
    qputenv("CUPS_SERVER", "/nonexistent/zarneko-test.sock");
    CardRandom random;
    TForm1 window(random);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    // The preview is a child main window that appears later than the click, hence the wait.
    QTRY_VERIFY(window.findChild<QMainWindow *>(QStringLiteral("sheetPreview")));
    auto *preview = window.findChild<QMainWindow *>(QStringLiteral("sheetPreview"));
    preview->findChild<QAction *>(QStringLiteral("print"))->trigger();
    QTRY_COMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("Yazıcı kurulu değil."));
    // Zooming after the failure shows the preview still responds.
    preview->findChild<QAction *>(QStringLiteral("zoom100"))->trigger();
    QVERIFY(preview->isVisible());
    delete preview;
}

void TestShell::failureWhileStarting()
{
    bool created = false;
    // The window factory throws before any window exists; the failure still gets its box, and
    // runProgram still returns 0.
    const int exitCode = runProgram([&created]() -> std::unique_ptr<QWidget> {
        created = true;
        throw ProgramError("There is no default printer currently selected");
    });
    QVERIFY(created);
    QCOMPARE(exitCode, 0);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].caption, QStringLiteral("tst_shell"));
    QCOMPARE(m_shown[0].text, QStringLiteral("There is no default printer currently selected."));
}

void TestShell::nothingIsWritten()
{
    // What Qt's own parts keep in the user's settings has nowhere to go.
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    // The settings file lies under /dev/null, where no folder can be made, so writing it must
    // fail.
    QVERIFY(settings.fileName().startsWith(QLatin1String("/dev/null/")));
    settings.setValue(QStringLiteral("probe"), 1);
    settings.sync();
    QVERIFY(settings.status() != QSettings::NoError);
}

int main(int argc, char *argv[])
{
    // Every test runs inside this ShellApplication, whose failure handling and box queue the tests
    // exercise.
    ShellApplication application(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell.moc"
