// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// A window program on the desktop: Qt's standard dialogs in Turkish, the
// program's own words kept as written, the icon built into the program.
#include "base/translations.h"
#include "card/card_random.h"
#include "shell/desktop_program.h"
#include "shell/first_paint.h"
#include "shell/shell_application.h"
#include "ui/main_window.h"
#include "ui/open_picture_dialog.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zarneko;

namespace {

// The words a dialog shows: its labels and buttons, without mnemonics.
QStringList shownWords(const QWidget &dialog)
{
    QStringList words;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        words.append(label->text());
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        words.append(button->text());
    words.replaceInStrings(QStringLiteral("&"), QString());
    return words;
}

} // namespace

class TestDesktopProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void fileDialogSpeaksTurkish_data();
    void fileDialogSpeaksTurkish();
    void folderKindInTurkish();
    void errorBoxKeepsTheProgramsWords_data();
    void errorBoxKeepsTheProgramsWords();
    void iconAtEverySize_data();
    void iconAtEverySize();
    void iconIsTheThemesPicture_data();
    void iconIsTheThemesPicture();
    void unknownIconIsEmpty();
    void iconComesRightAfterTheFirstPaint();
};

void TestDesktopProgram::initTestCase()
{
    // Debian's qt6-translations-l10n, installed with the program.
    QVERIFY(installQtTranslations());
}

void TestDesktopProgram::fileDialogSpeaksTurkish_data()
{
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::addColumn<QString>("word");

    QTest::newRow("open: file name") << QFileDialog::AcceptOpen << QString::fromUtf8("Dosya adı:");
    QTest::newRow("open: file type") << QFileDialog::AcceptOpen << QString::fromUtf8("Dosyaların türü:");
    QTest::newRow("open: folder") << QFileDialog::AcceptOpen << QString::fromUtf8("Arama konumu:");
    QTest::newRow("open: open") << QFileDialog::AcceptOpen << QString::fromUtf8("Aç");
    QTest::newRow("open: cancel") << QFileDialog::AcceptOpen << QString::fromUtf8("İptal");
    QTest::newRow("save: save") << QFileDialog::AcceptSave << QString::fromUtf8("Kaydet");
    QTest::newRow("save: cancel") << QFileDialog::AcceptSave << QString::fromUtf8("İptal");
}

// Qt's own file dialog, as the preview's "Aç" and "Kaydet" and the picture
// change open it.
void TestDesktopProgram::fileDialogSpeaksTurkish()
{
    QFETCH(QFileDialog::AcceptMode, mode);
    QFETCH(QString, word);

    QFileDialog dialog(nullptr, QStringLiteral("PDF dosyası aç"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList words = shownWords(dialog);
    QVERIFY2(words.contains(word), qPrintable(words.join(QStringLiteral(" | "))));
}

// The kind column of the file dialog's list: Qt's Turkish file lacks it.
void TestDesktopProgram::folderKindInTurkish()
{
    QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QString::fromUtf8("Klasör"));
}

void TestDesktopProgram::errorBoxKeepsTheProgramsWords_data()
{
    QTest::addColumn<QString>("count"); // typed into Edit1 before "Başlat"; "<picture>": a picture change
    QTest::addColumn<QString>("text");

    QTest::newRow("count that is no number") << "12a"
                                             << "'12a' is not a valid integer value.";
    QTest::newRow("picture of an unknown kind") << "<picture>"
                                                << "Unknown picture file extension (.jpg)";
}

// The failures the program words in English reach the real error box as
// written; only the box's button is Qt's, and Turkish.
void TestDesktopProgram::errorBoxKeepsTheProgramsWords()
{
    QFETCH(QString, count);
    QFETCH(QString, text);

    qputenv("ZARNEKO_ACCESS_CODE", "Kod2026");
    CardRandom random;
    TForm1 window(random);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString shownText;
    QStringList buttons;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        for (const QAbstractButton *button : box->buttons())
            buttons.append(button->text());
        box->accept();
    });
    poll.start(10);

    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    if (count == QLatin1String("<picture>")) {
        edit->setText(QStringLiteral("Kod2026"));
        OpenPictureDialog::setNextAnswer(QStringLiteral("/tmp/card.jpg"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button5")), Qt::LeftButton);
    } else {
        edit->setText(count);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    }
    QTRY_COMPARE(shownText, text);
    QCOMPARE(buttons, QStringList {QStringLiteral("Tamam")});
}

void TestDesktopProgram::iconAtEverySize_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("card maker") << "io.github.zarneko.Zarneko";
    QTest::newRow("caller") << "io.github.zarneko.ZarnekoCekilis";
}

void TestDesktopProgram::iconAtEverySize()
{
    QFETCH(QString, name);
    const QIcon icon = programIcon(name);
    QList<int> sizes;
    for (const QSize &size : icon.availableSizes()) {
        QCOMPARE(size.width(), size.height());
        sizes.append(size.width());
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int> {16, 22, 24, 32, 48, 64, 128, 256}));
    // Drawn, not empty: the middle of the icon is not transparent.
    const QImage image = icon.pixmap(48).toImage();
    QVERIFY(qAlpha(image.pixel(24, 24)) > 0);
}

void TestDesktopProgram::iconIsTheThemesPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("card maker, %d", size) << "io.github.zarneko.Zarneko" << size;
        QTest::addRow("caller, %d", size) << "io.github.zarneko.ZarnekoCekilis" << size;
    }
}

// The icon built into the program is, pixel for pixel, the icon Qt makes of
// the picture the icon theme installs at that size.
void TestDesktopProgram::iconIsTheThemesPicture()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    const QString themeFile = QStringLiteral(ZARNEKO_ICON_THEME "/%1x%1/apps/%2.png").arg(size).arg(name);
    QVERIFY(QFile::exists(themeFile));
    const QImage theme = QIcon(themeFile).pixmap(size).toImage();
    const QImage builtIn = programIcon(name).pixmap(size).toImage();
    QCOMPARE(builtIn.size(), QSize(size, size));
    QCOMPARE(builtIn.format(), theme.format());
    QCOMPARE(builtIn, theme);
}

void TestDesktopProgram::unknownIconIsEmpty()
{
    QVERIFY(programIcon(QStringLiteral("no.such.Icon")).isNull());
}

// The icon's eight sizes reach the display only once the main window is
// painted, and then at every size.
void TestDesktopProgram::iconComesRightAfterTheFirstPaint()
{
    QApplication::setWindowIcon(QIcon());
    setUpDesktopProgram(QStringLiteral("io.github.zarneko.Zarneko"));
    QVERIFY(QApplication::windowIcon().isNull());
    bool iconAtFirstPaint = true;
    QList<int> sizes;
    runProgram([&] {
        auto window = std::make_unique<QWidget>();
        QWidget *shown = window.get();
        whenFirstPainted(shown, [&] { iconAtFirstPaint = !QApplication::windowIcon().isNull(); });
        auto *poll = new QTimer(shown);
        QObject::connect(poll, &QTimer::timeout, shown, [&sizes, shown] {
            if (shown->windowIcon().isNull())
                return;
            for (const QSize &size : shown->windowIcon().availableSizes())
                sizes.append(size.width());
            shown->close();
        });
        poll->start(5);
        return window;
    });
    QVERIFY(!iconAtFirstPaint);
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int> {16, 22, 24, 32, 48, 64, 128, 256}));
}

int main(int argc, char **argv)
{
    ShellApplication application(argc, argv);
    TestDesktopProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_program.moc"
