// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// What the window's buttons and edit field do.
#include "base/command_edge.h"
#include "base/program_error.h"
#include "card/draw_card.h"
#include "sheet/print_service.h"
#include "sheet/sheet_pages.h"
#include "sheet_ui/sheet_preview.h"
#include "ui/card_cell.h"
#include "ui/card_log_grid.h"
#include "ui/main_window.h"
#include "ui/open_picture_dialog.h"
#include "ui/picture_preview.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace zarneko;

namespace {

// init puts this code into ZARNEKO_ACCESS_CODE before each window is built, so the window opens
// its hidden area with it and not with the build's own code.
constexpr char kTestCode[] = "Kod2026";

// A slot's sixteen screen cells in target order: A1-A5, B1-B5, C1-C5, card number.
QStringList screenCells(int slot)
{
    QStringList names;
    if (slot == 1) {
        for (const char *row : {"A", "B", "C"})
            for (int k = 1; k <= 5; ++k)
                names << QStringLiteral("%1%2").arg(QLatin1String(row)).arg(k);
        // Slot 1's cells have names of their own. No1, its card number, goes last, so index 15 is
        // the card number in every slot.
        names << QStringLiteral("No1");
        return names;
    }
    // Slots 2 to 4 take sixteen StaticText numbers in a row: slot 2 is StaticText1-16 and slot 4
    // is StaticText33-48. So StaticText16, 32 and 48 hold card numbers.
    for (int k = 1; k <= 16; ++k)
        names << QStringLiteral("StaticText%1").arg(16 * (slot - 2) + k);
    return names;
}

// The same for the sheet's labels: Ka1.., Ka11.., KNo, KNo1..
QStringList sheetLabels(int slot)
{
    // Slot 1 adds no digit and slot k adds k-1. Slot 3 gives Ka21..Ka25, Kb21..Kb25, Kc21..Kc25
    // and KNo2, and slot 4 ends with KNo3.
    const QString digit = slot == 1 ? QString() : QString::number(slot - 1);
    QStringList names;
    for (const char *row : {"Ka", "Kb", "Kc"})
        for (int k = 1; k <= 5; ++k)
            names << QLatin1String(row) + digit + QString::number(k);
    names << (slot == 1 ? QStringLiteral("KNo") : QStringLiteral("KNo") + digit);
    return names;
}

} // namespace

// Each test function works on a new window built from a reseeded random source. The drawn numbers
// written in the data rows are therefore the same on every run.
class TestWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void singleSets_data();
    void singleSets();
    void batchThroughTheWindow();
    void cardNumbersPast32Bits();
    void accessCode_data();
    void accessCode();
    void tabCycleWithHiddenAreaOpen();
    void pictureChange_data();
    void pictureChange();
    void pictureDialog();
    void pictureDialogFileTypes_data();
    void pictureDialogFileTypes();
    void sheetCommandsWithoutPrinters();
    void manySheetsFromThePreview();
    void closing_data();
    void closing();

private:
    // Finds a named child of the current window. The type defaults to QWidget for checks that need
    // only enabled or visible state.
    template <typename T = QWidget> T *child(const QString &name) const { return m_window->findChild<T *>(name); }
    QString screenText(const QString &name) const { return child<CardCell>(name)->text(); }
    void showActive();

    // Holds the fixture pictures, the print socket path, the data home and the settings folder for
    // the whole run.
    QTemporaryDir m_files;
    CardRandom m_random;
    // Kept in a pointer so that cleanup can destroy each window and init can build the next.
    std::unique_ptr<TForm1> m_window;
};

void TestWindowCommands::initTestCase()
{
    // Every path set below lies in this folder, so it must exist before anything else.
    QVERIFY(m_files.isValid());
    // No printing service answers here: the machine's own printers stay out.
    qputenv("CUPS_SERVER", QFile::encodeName(m_files.filePath(QStringLiteral("no-scheduler"))));
    // An empty register of printed cards: the preview proposes where the
    // window's series stands.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_files.filePath(QStringLiteral("data"))));
    // The file dialog keeps its history in the user's settings; here they stay
    // in the test's own folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_files.path());
    // pictureChange and pictureDialog expect exactly this 12 x 7 size back.
    QImage bitmap(12, 7, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QVERIFY(bitmap.save(m_files.filePath(QStringLiteral("card.bmp")), "BMP"));
    QFile broken(m_files.filePath(QStringLiteral("broken.bmp")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Sixty-four bytes of text under a .bmp name, so loading fails as an invalid bitmap rather
    // than as a missing file.
    broken.write(QByteArray(64, 'x'));
    // One file of each kind the dialog lists, and two it does not; only the
    // names count.
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("kinds")));
    // The dialog must list the first five; E.BMP shows that extensions match in either case. f.jpg
    // and g.txt must stay out of every filter.
    for (const char *name : {"a.bmp", "b.ico", "c.emf", "d.wmf", "E.BMP", "f.jpg", "g.txt"}) {
        QFile file(m_files.filePath(QStringLiteral("kinds/") + QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestWindowCommands::init()
{
    qputenv("ZARNEKO_ACCESS_CODE", kTestCode);
    // Reseeding before each window makes the first sets drawn the ones listed in singleSets_data.
    m_random.seed(1);
    m_window = std::make_unique<TForm1>(m_random);
}

void TestWindowCommands::cleanup()
{
    // Destroying the window here keeps one function's preview, pictures or open hidden area out of
    // the next one.
    m_window.reset();
}

void TestWindowCommands::showActive()
{
    m_window->show();
    m_window->activateWindow();
    // Key clicks go to the focus widget, so the window must be active before any typing.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestWindowCommands::singleSets_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("slot");
    // Rows with an empty list check only the card number and that the sheet matches the screen.
    QTest::addColumn<QString>("numbers"); // empty: not checked
    QTest::addColumn<QString>("cardNumber");

    // One click makes set 1, cards 1-4 in slots 1-4. A second click goes on to set 2, cards 5-8,
    // so slot 2 then shows card 6.
    QTest::newRow("first set, card 1") << 1 << 1 << "2 24 46 64 83 13 36 54 76 82 5 25 40 62 84"
                                       << "1";
    QTest::newRow("first set, card 2") << 1 << 2 << "1 23 48 66 85 11 31 52 77 84 5 28 49 69 86"
                                       << "2";
    QTest::newRow("first set, card 3") << 1 << 3 << "9 21 41 67 88 17 34 50 79 89 1 27 49 65 85"
                                       << "3";
    QTest::newRow("first set, card 4") << 1 << 4 << "5 21 47 64 83 12 31 58 78 86 6 24 48 68 87"
                                       << "4";
    QTest::newRow("second set, card 5") << 2 << 1 << ""
                                        << "5";
    QTest::newRow("second set, card 6 (A5 = 80)") << 2 << 2 << "9 20 46 64 80 17 34 54 79 81 8 21 44 60 90"
                                                  << "6";
    QTest::newRow("second set, card 8") << 2 << 4 << ""
                                        << "8";
}

void TestWindowCommands::singleSets()
{
    QFETCH(int, clicks);
    QFETCH(int, slot);
    QFETCH(QString, numbers);
    QFETCH(QString, cardNumber);

    showActive();
    // Clicking the real button also covers its connection to the command, which the other
    // functions call directly.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(child<QPushButton>(QStringLiteral("Button2")), Qt::LeftButton);

    const QStringList cells = screenCells(slot);
    const QStringList labels = sheetLabels(slot);
    QStringList shown;
    for (int i = 0; i < 15; ++i)
        shown << screenText(cells[i]);
    if (!numbers.isEmpty())
        QCOMPARE(shown.join(u' '), numbers);
    QCOMPARE(screenText(cells[15]), cardNumber);
    // The sheet must mirror the screen label for label, card number included.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(m_window->sheet().caption(labels[i]), screenText(cells[i]));
}

void TestWindowCommands::batchThroughTheWindow()
{
    auto *edit = child<QLineEdit>(QStringLiteral("Edit1"));
    auto *grid = child<CardLogGrid>(QStringLiteral("StringGrid1"));

    edit->setText(QStringLiteral("abc"));
    // A count that is not a number throws ProgramError before anything is drawn. No1 keeps its
    // start value 0, and the busy cursor set for the batch must be gone.
    QVERIFY_THROWS_EXCEPTION(ProgramError, m_window->Button1Click());
    QCOMPARE(screenText(QStringLiteral("No1")), QStringLiteral("0"));
    QVERIFY(!QApplication::overrideCursor()); // the busy cursor ends with the failure

    edit->setText(QStringLiteral("4"));
    // "4" makes one set, cards 1-4, and logs it. StaticText48 then shows card 4.
    m_window->Button1Click();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("4"));
    QCOMPARE(grid->cellText(1, 2), QStringLiteral("5")); // card 4's A1
    QCOMPARE(grid->cellText(5, 4), QStringLiteral("87")); // card 4's C5
    // The same values are read through the model: cell (0,3) is vertical header 2 and cell (1,2)
    // is item (1,0), as the grid's own mapping gives.
    QCOMPARE(grid->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("4"));
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("5"));
    QCOMPARE(screenText(QStringLiteral("StaticText48")), QStringLiteral("4"));
}

// Card numbers count on past 32 bits on screen, on the sheet and in the log;
// a batch that would pass the last card number makes nothing and says so.
void TestWindowCommands::cardNumbersPast32Bits()
{
    auto *edit = child<QLineEdit>(QStringLiteral("Edit1"));
    auto *grid = child<CardLogGrid>(QStringLiteral("StringGrid1"));
    // Set 1 comes first, so the batch starts at card 5.
    m_window->Button2Click();
    edit->setText(QStringLiteral("2147483647"));
    // Worked numbers: 2147483647 yields 536870911 whole sets of four. The batch runs from card 5
    // to 4 + 4 x 536870911 = 2147483648, and No1 shows 2147483645, the first card of the last set.
    m_window->Button1Click();
    QCOMPARE(screenText(QStringLiteral("No1")), QStringLiteral("2147483645"));
    QCOMPARE(screenText(QStringLiteral("StaticText48")), QStringLiteral("2147483648"));
    QCOMPARE(m_window->sheet().caption(QStringLiteral("KNo3")), QStringLiteral("2147483648"));
    // The log shows the batch from its first cards: row 3 holds card 8, and row 999, the last the
    // grid shows, holds card 1004.
    QCOMPARE(grid->cellText(0, 3), QStringLiteral("8"));
    QCOMPARE(grid->cellText(0, 999), QStringLiteral("1004"));

    for (int batch = 2; batch <= 4; ++batch)
        m_window->Button1Click();
    QCOMPARE(screenText(QStringLiteral("StaticText48")), QStringLiteral("8589934580"));
    QString message;
    try {
        m_window->Button1Click();
    } catch (const ProgramError &error) {
        message = error.message();
    }
    // A fifth batch would end at 10737418224, past 10000000000. The message names the refused
    // 536870911 sets and the most still possible: (10000000000 - 8589934580) / 4 = 352516355 sets,
    // or 1410065420 cards.
    QCOMPARE(message,
        QStringLiteral("Kart numaraları en çok 10000000000 olabilir: 536870911 set daha yapılamaz, en çok 352516355 "
                       "set (1410065420 kart) daha yapılabilir."));
    // The refused batch changes nothing, and the next single set carries on from card 8589934581.
    QCOMPARE(screenText(QStringLiteral("StaticText48")), QStringLiteral("8589934580"));
    QVERIFY(!QApplication::overrideCursor());
    m_window->Button2Click();
    QCOMPARE(screenText(QStringLiteral("No1")), QStringLiteral("8589934581"));
}

void TestWindowCommands::accessCode_data()
{
    QTest::addColumn<QStringList>("typing"); // each entry typed key by key, "<paste>..." set at once, "<clear>"
    QTest::addColumn<bool>("opens");

    QTest::newRow("the code") << QStringList {kTestCode} << true;
    // Setting the whole text in one step shows that the area opens on the text as a whole and not
    // only on key presses.
    QTest::newRow("the code pasted") << QStringList {QStringLiteral("<paste>Kod2026")} << true;
    QTest::newRow("one letter in the other case") << QStringList {"kod2026"} << false;
    QTest::newRow("leading space") << QStringList {" Kod2026"} << false;
    QTest::newRow("trailing space") << QStringList {QStringLiteral("<paste>Kod2026 ")} << false;
    QTest::newRow("inside a longer text") << QStringList {"xKod2026y"} << false;
    QTest::newRow("all but the last character") << QStringList {"Kod202"} << false;
    // Once open, the area stays open after the field is cleared and other text is typed.
    QTest::newRow("deleting keeps it open") << QStringList {kTestCode, "<clear>", "100"} << true;
}

void TestWindowCommands::accessCode()
{
    QFETCH(QStringList, typing);
    QFETCH(bool, opens);

    showActive();
    auto *edit = child<QLineEdit>(QStringLiteral("Edit1"));
    auto *button5 = child<QPushButton>(QStringLiteral("Button5"));
    edit->clear();
    for (const QString &step : typing) {
        if (step == QLatin1String("<clear>"))
            edit->clear();
        else if (step.startsWith(QLatin1String("<paste>")))
            edit->setText(step.mid(7));
        else
            QTest::keyClicks(edit, step);
    }
    // Button5 is visible only once the typed text has matched the code exactly.
    QCOMPARE(button5->isVisible(), opens);
}

void TestWindowCommands::tabCycleWithHiddenAreaOpen()
{
    showActive();
    auto *edit = child<QLineEdit>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit, kTestCode);
    // Starting from Button4, three Tab presses must pass through Button5, shown now, then BitBtn1,
    // and wrap round to Edit1.
    child(QStringLiteral("Button4"))->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList {"Button5", "BitBtn1", "Edit1"}));
}

void TestWindowCommands::pictureChange_data()
{
    // "<copy>" first copies card.bmp to the given name, and "<dir>" in an expected error stands
    // for the fixture folder.
    QTest::addColumn<QString>("answer"); // "<cancel>" or a file name in the fixture folder
    QTest::addColumn<QString>("error"); // expected ProgramError message; empty: none
    QTest::addColumn<QSize>("size"); // every frame's picture afterwards; invalid: unchanged

    QTest::newRow("bitmap confirmed") << "card.bmp"
                                      << "" << QSize(12, 7);
    QTest::newRow("upper-case extension") << "<copy>CARD.BMP"
                                          << "" << QSize(12, 7);
    QTest::newRow("cancelled: nothing changes") << "<cancel>"
                                                << "" << QSize();
    QTest::newRow("name without extension: empty pictures") << "card"
                                                            << "" << QSize(0, 0);
    QTest::newRow("unknown extension") << "card.jpg"
                                       << "Unknown picture file extension (.jpg)" << QSize();
    QTest::newRow("missing file") << "missing.bmp"
                                  << "Cannot open file <dir>/missing.bmp" << QSize();
    QTest::newRow("not a bitmap") << "broken.bmp"
                                  << "Bitmap image is not valid" << QSize();
}

void TestWindowCommands::pictureChange()
{
    QFETCH(QString, answer);
    QFETCH(QString, error);
    QFETCH(QSize, size);

    // All four frames on the sheet take the picture from one change.
    const QStringList frames {"QRImage1", "QRImage3", "QRImage4", "QRImage5"};
    std::vector<const PictureContent *> before;
    for (const QString &frame : frames)
        before.push_back(m_window->sheet().picture(frame).content());

    if (answer == QLatin1String("<cancel>")) {
        // nullopt makes the dialog answer as cancelled without being shown.
        OpenPictureDialog::setNextAnswer(std::nullopt);
    } else {
        if (answer.startsWith(QLatin1String("<copy>"))) {
            answer = answer.mid(6);
            // Removed first because QFile::copy fails when the target already exists.
            QFile::remove(m_files.filePath(answer));
            QVERIFY(QFile::copy(m_files.filePath(QStringLiteral("card.bmp")), m_files.filePath(answer)));
        }
        OpenPictureDialog::setNextAnswer(m_files.filePath(answer));
    }
    error.replace(QLatin1String("<dir>"), m_files.path());

    try {
        m_window->Button5Click();
        // Reaching this line means no exception was thrown, which is right only for rows that
        // expect no error.
        QVERIFY2(error.isEmpty(), "no failure reported");
    } catch (const ProgramError &failure) {
        QCOMPARE(failure.message(), error);
    }

    QVERIFY(!QApplication::overrideCursor()); // the busy cursor ends however the loads end
    for (int i = 0; i < frames.size(); ++i) {
        const Picture picture = m_window->sheet().picture(frames[i]);
        // A valid size means every frame holds the new picture. An invalid size means every frame
        // still holds the very content it had before.
        if (size.isValid())
            QCOMPARE(picture.size(), size);
        else
            QCOMPARE(picture.content(), before[std::size_t(i)]);
    }
}

void TestWindowCommands::pictureDialog()
{
    auto *dialog = m_window->findChild<OpenPictureDialog *>(QStringLiteral("OpenPictureDialog1"));
    QVERIFY(dialog);
    QFileDialog *files = dialog->fileDialog();
    QCOMPARE(files->nameFilters(),
        (QStringList {"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)", "Enhanced Metafiles (*.emf)",
            "Metafiles (*.wmf)"}));
    QCOMPARE(files->selectedNameFilter(), QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"));
    // Qt's own dialog is used, so its combo box and file model can be found as children in
    // pictureDialogFileTypes.
    QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(files->fileMode(), QFileDialog::AnyFile); // a name that does not exist may be typed

    PicturePreview *preview = dialog->preview();
    QCOMPARE(preview->parentWidget(), files);
    // The preview shows a loaded picture with its size as width x height. A file that fails to
    // load leaves both empty.
    preview->showFile(m_files.filePath(QStringLiteral("card.bmp")));
    QVERIFY(preview->hasPicture());
    QCOMPARE(preview->sizeText(), QStringLiteral("12 x 7"));
    preview->showFile(m_files.filePath(QStringLiteral("broken.bmp"))); // errors stay out of the dialog
    QVERIFY(!preview->hasPicture());
    QVERIFY(preview->sizeText().isEmpty());
}

void TestWindowCommands::pictureDialogFileTypes_data()
{
    QTest::addColumn<QList<int>>("choices"); // file types the operator picks in turn, by their place in the list
    QTest::addColumn<QStringList>("listed");

    const QStringList all {"E.BMP", "a.bmp", "b.ico", "c.emf", "d.wmf"};
    QTest::newRow("All, chosen as the dialog opens") << QList<int> {} << all;
    QTest::newRow("Bitmaps, either case") << QList<int> {1} << QStringList {"E.BMP", "a.bmp"};
    QTest::newRow("Icons") << QList<int> {2} << QStringList {"b.ico"};
    QTest::newRow("Enhanced Metafiles") << QList<int> {3} << QStringList {"c.emf"};
    QTest::newRow("Metafiles") << QList<int> {4} << QStringList {"d.wmf"};
    // Picking Icons and then All must bring the whole list back.
    QTest::newRow("All, chosen again") << QList<int> {2, 0} << all;
}

void TestWindowCommands::pictureDialogFileTypes()
{
    QFETCH(QList<int>, choices);
    QFETCH(QStringList, listed);

    QFileDialog *dialog = m_window->findChild<OpenPictureDialog *>()->fileDialog();
    dialog->setDirectory(m_files.filePath(QStringLiteral("kinds")));
    dialog->show();
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    for (int choice : choices) {
        // Each Up or Down key moves one entry, as the operator would, until the wanted index is
        // reached.
        while (types->currentIndex() != choice)
            QTest::keyClick(types, types->currentIndex() < choice ? Qt::Key_Down : Qt::Key_Up);
    }

    auto *files = dialog->findChild<QFileSystemModel *>();
    QVERIFY(files);
    // Names are sorted so the model's order does not matter; code-unit order puts E.BMP before
    // a.bmp.
    const auto listedFiles = [&] {
        const QModelIndex folder = files->index(dialog->directory().absolutePath());
        QStringList names;
        for (int row = 0; row < files->rowCount(folder); ++row)
            names << files->fileName(files->index(row, 0, folder));
        names.sort();
        return names;
    };
    // The file model fills in later, so the list is polled until it matches.
    QTRY_COMPARE(listedFiles(), listed);
    dialog->hide();
}

void TestWindowCommands::sheetCommandsWithoutPrinters()
{
    if (!installedPrinters().names.isEmpty())
        QSKIP("printers are installed here, and a test prints nothing on them");

    // "Yazdır" says that there is no printer rather than doing nothing.
    // While it asks, neither it nor "Ön izleme" can start a second output.
    QString failure;
    // The reporter receives failure messages instead of showing them, so the text can be awaited
    // here.
    setFailureReporter([&](const QString &message) { failure = message; });
    m_window->Button4Click();
    for (const char *name : {"Button3", "Button4"})
        QVERIFY2(!child(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(child(QStringLiteral("Button2"))->isEnabled());
    // The report comes after Button4Click has returned, hence the polling. The two output buttons
    // come back once it is in.
    QTRY_COMPARE(failure, QStringLiteral("Yazıcı kurulu değil"));
    // The empty reporter is set back so no later report writes to this local string.
    setFailureReporter({});
    for (const char *name : {"Button3", "Button4"})
        QVERIFY2(child(QString::fromLatin1(name))->isEnabled(), name);

    // "Ön izleme" needs no printer.
    m_window->Button3Click();
    // The preview is searched for among the application's top-level widgets, visible and of the
    // SheetPreview class.
    const auto previewShown = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
            [](const QWidget *w) { return w->isVisible() && w->inherits("zarneko::SheetPreview"); });
    };
    QTRY_VERIFY(previewShown());
}

// Many sheets made in the preview are sets made as clicks on "Tek Oluştur"
// would make them: they go on from the series where it stands, the window
// and the sheet then hold the last set, and a later click goes on from there.
void TestWindowCommands::manySheetsFromThePreview()
{
    m_window->Button2Click(); // set 1: cards 1-4
    // The preview opens on set 1, so its sheets must start at set 2.
    m_window->Button3Click();
    QTRY_VERIFY(m_window->findChild<SheetPreview *>());
    auto *preview = m_window->findChild<SheetPreview *>();
    // The next request for a sheet count is answered with 5 without asking the operator.
    SheetPreview::setNextSheetCount(5);
    preview->findChild<QAction *>(QStringLiteral("makeSheets"))->trigger();
    QCOMPARE(preview->pageCount(), 5);

    CardRandom walk;
    QList<Card> cards;
    // Cards 1-28 are drawn again in order, card n into slot (n-1) % 4 + 1. That covers the seven
    // sets: the first click, the preview's five and the later click.
    for (int n = 1; n <= 28; ++n)
        cards << drawCard(walk, (n - 1) % 4 + 1, n);
    const auto &pages = dynamic_cast<const SheetPages &>(preview->pages());
    for (int page = 0; page < 5; ++page)
        QCOMPARE(pages.page(page).captions.value(QStringLiteral("KNo")), QString::number(5 + 4 * page));
    for (int slot = 1; slot <= 4; ++slot) {
        const Card &card = cards[20 + slot - 1]; // set 6: cards 21-24
        const QStringList cells = screenCells(slot);
        QCOMPARE(screenText(cells[0]), QString::number(card.rowA[0]));
        QCOMPARE(screenText(cells[14]), QString::number(card.rowC[4]));
        QCOMPARE(screenText(cells[15]), QString::number(card.number));
        QCOMPARE(m_window->sheet().caption(sheetLabels(slot)[15]), QString::number(card.number));
        // Label index 9 is the B row's fifth, so page 4 must carry set 6's B5.
        QCOMPARE(pages.page(4).captions.value(sheetLabels(slot)[9]), QString::number(card.rowB[4]));
    }
    m_window->Button2Click(); // set 7: cards 25-28
    // The click after the preview makes set 7, cards 25-28.
    QCOMPARE(screenText(QStringLiteral("No1")), QStringLiteral("25"));
    QCOMPARE(screenText(QStringLiteral("StaticText48")), QStringLiteral("28"));
    QCOMPARE(screenText(QStringLiteral("StaticText47")), QString::number(cards[27].rowC[4]));
    delete preview;
}

void TestWindowCommands::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");

    QTest::newRow("click on Kapat") << "click" << true;
    QTest::newRow("Alt+K") << "alt+k" << true;
    QTest::newRow("title bar close") << "close" << true;
    // Esc must leave the window open.
    QTest::newRow("Esc is no cancel key") << "esc" << false;
}

void TestWindowCommands::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, closes);

    showActive();
    auto *bitBtn1 = child<QPushButton>(QStringLiteral("BitBtn1"));
    // The close button must carry an icon.
    QVERIFY(!bitBtn1->icon().isNull());
    if (how == QLatin1String("click"))
        QTest::mouseClick(bitBtn1, Qt::LeftButton);
    else if (how == QLatin1String("alt+k"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    else if (how == QLatin1String("close"))
        QVERIFY(m_window->close());
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // A pressed access key clicks its button a moment later, as a mouse would.
    QTRY_COMPARE(m_window->isVisible(), !closes);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
