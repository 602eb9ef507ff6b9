// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// What the card maker's start does not do: ask for printers. The printing
// library is loaded when the sheet is first previewed or printed, so the
// window starts alike with no printer, with printers but none the default,
// or with a printing service that does not answer.
#include "card/card_random.h"
#include "shell/shell_application.h"
#include "ui/main_window.h"

#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace zarneko;

namespace {

// Whether the printing library is in this process: its file among the
// process's mapped files.
bool printingLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcups.so");
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void printersAreAskedOnlyWhenNeeded();
};

void TestStartUp::printersAreAskedOnlyWhenNeeded()
{
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("no list of the process's mapped files here");
    // Never the machine's own printing service.
    qputenv("CUPS_SERVER", "/nonexistent/zarneko-test.sock");
    CardRandom random;
    TForm1 window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!printingLibraryLoaded());

    // The preview asks which printers there are.
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    QTRY_VERIFY(window.findChild<QMainWindow *>(QStringLiteral("sheetPreview")));
    QTRY_VERIFY(printingLibraryLoaded());
}

int main(int argc, char *argv[])
{
    ShellApplication application(argc, argv);
    TestStartUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_up.moc"
