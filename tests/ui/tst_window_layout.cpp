// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The main window as it opens: every component at its place with its looks.
#include "shell/built_in_icon.h"
#include "ui/card_cell.h"
#include "ui/card_log_grid.h"
#include "ui/main_window.h"
#include "ui/window_definition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace zarneko;

// Each test function gets a fresh TForm1, built from a CardRandom seeded with 1, and checks it
// against fixed values: geometry, fonts, palette colours, painted pixels, focus order and the
// close icon.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void applicationFontLeftAsFound();
    void controlStrip_data();
    void controlStrip();
    void cardCells_data();
    void cardCells();
    void everyCellOfFourDisplays();
    void blanks_data();
    void blanks();
    void paintedColours_data();
    void paintedColours();
    void logGrid();
    void startFocusAndTabCycle();
    void closeGlyphIsTheStyles_data();
    void closeGlyphIsTheStyles();

private:
    // findChild searches all descendants by object name, not only direct children, and returns
    // null when no widget has the name.
    QWidget *child(const char *name) const { return m_window->findChild<QWidget *>(QString::fromLatin1(name)); }

    // Handed to every TForm1 at construction, so reseeding it before each window is built gives
    // every test the same starting random state.
    CardRandom m_random;
    // Owned by the test object and replaced in init, so each test function, and each data row,
    // sees a window no earlier test has touched.
    std::unique_ptr<TForm1> m_window;
};

void TestWindowLayout::init()
{
    // The seed must be set before the window is built, because the window receives m_random in its
    // constructor.
    m_random.seed(1);
    m_window = std::make_unique<TForm1>(m_random);
}

void TestWindowLayout::cleanup()
{
    // Destroying the window here keeps one test's controls and focus from leaking into the next.
    m_window.reset();
}

void TestWindowLayout::window()
{
    const QString caption = m_window->windowTitle();
    // The length ties the three checks below together: 12 characters of prefix, 86 spaces from
    // index 12 and the 15-character suffix add up to exactly 113, so nothing else can sit between
    // them.
    QCOMPARE(caption.size(), 113);
    QVERIFY(caption.startsWith(QStringLiteral("Zarneko...??")));
    QVERIFY(caption.endsWith(QString::fromUtf8("Tarvelo Yazılım")));
    QCOMPARE(caption.mid(12, 86), QString(86, u' '));

    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    // Equal size, minimum and maximum mean the window cannot be resized; the missing maximize
    // button below follows from the same rule.
    QCOMPARE(m_window->size(), QSize(598, 447));
    QCOMPARE(m_window->minimumSize(), QSize(598, 447));
    QCOMPARE(m_window->maximumSize(), QSize(598, 447));
    QCOMPARE(m_window->pos(), QPoint(263, 108));

    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

    QCOMPARE(m_window->font().family(), QStringLiteral("MS Sans Serif"));
    // The font is checked in pixels, not points, so the result does not depend on the screen's
    // DPI.
    QCOMPARE(m_window->font().pixelSize(), 11);
    QVERIFY(!m_window->font().bold());
    QVERIFY(m_window->toolTip().isEmpty());

    // The sheet template's place lies wholly right of the client area.
    QVERIFY(!m_window->rect().intersects(child("QuickRep1")->geometry()));
}

// The window borrows the application's font while its controls are made;
// other windows (boxes, dialogs) keep the desktop's font.
void TestWindowLayout::applicationFontLeftAsFound()
{
    // The window is destroyed first so that the application font is sampled with no TForm1 alive.
    m_window.reset();
    const QFont before = QApplication::font();
    // Without this precondition the comparison below could not tell whether the window had left
    // its font installed for the whole application.
    QVERIFY(before.family() != QStringLiteral("MS Sans Serif"));
    m_window = std::make_unique<TForm1>(m_random);
    QCOMPARE(QApplication::font(), before);
    // A widget made now takes QApplication::font, so its font shows what later dialogs and message
    // boxes would get.
    QWidget box;
    QCOMPARE(box.font(), before);
    // The window's own controls still carry the borrowed font.
    QCOMPARE(
        m_window->findChild<QLineEdit *>(QStringLiteral("Edit1"))->font().family(), QStringLiteral("MS Sans Serif"));
}

void TestWindowLayout::controlStrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");

    // The name is both the row tag and the lookup key; captions and hints go through fromUtf8
    // because they hold Turkish letters.
    const auto row = [](const char *name, QRect place, const char *caption, const char *hint, bool visible) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf8(caption)
                            << QString::fromUtf8(hint) << visible;
    };
    row("Edit1", {16, 0, 41, 21}, "100", "Secret Area (Key=??????\?)", true);
    row("Button1", {64, 0, 41, 25}, "Başlat", "Sayı Üretim Kontrol ve istenilen sayiya gelmek! ", true);
    row("Button2", {112, 0, 65, 25}, "Tek Oluştur", "Kart Oluşturur!", true);
    row("Button3", {184, 0, 65, 25}, "Ön izleme", "", true);
    row("Button4", {256, 0, 57, 25}, "Yazdır", "", true);
    // Button5 is the only row expected hidden.
    row("Button5", {328, 0, 97, 25}, "Resim Değiştir", "", false);
    row("CheckBox1", {440, 8, 57, 17}, "Rand", "", true);
    row("BitBtn1", {512, 0, 75, 25}, "&Kapat", "Tarvelo 2003", true);
    row("StringGrid1", {384, 32, 209, 409}, "", "", true);
    // At x 672 it starts past the window's width of 598, and at y -64 above its top, which matches
    // window()'s check that it never overlaps the client area.
    row("QuickRep1", {672, -64, 397, 561}, "", "", true);
}

void TestWindowLayout::controlStrip()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, visible);

    QWidget *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), m_window.get());
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->toolTip(), hint);
    // isHidden is used rather than isVisible because the window is never shown here, and isVisible
    // would be false for every child.
    QCOMPARE(!control->isHidden(), visible);
    QCOMPARE(control->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(control->font().pixelSize(), 11);
    // The branch follows the control type: buttons and the check box compare their text, the line
    // edit also its length limit, and any other widget (the grid, the sheet template) must have an
    // empty caption.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->text(), caption);
        // QLineEdit's default limit is 32767, so the window has to lift it explicitly for this to
        // hold.
        QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    } else
        QVERIFY(caption.isEmpty());
    // QCheckBox is not a QPushButton, so only the push buttons reach these checks.
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        // No default button: Enter presses nothing of its own accord.
        QVERIFY(!button->isDefault());
        // autoDefault is checked as well, since an auto-default button becomes the default once it
        // receives focus.
        QVERIFY(!button->autoDefault());
    }
}

void TestWindowLayout::cardCells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("cardNumber");

    // cardNumber defaults to false, so only the number cells pass true.
    const auto row = [](const char *name, QRect place, const char *caption, bool cardNumber = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromLatin1(caption) << cardNumber;
    };
    // slot 1: rows A, B, C at 32, 64, 96
    row("A1", {16, 32, 41, 33}, "0");
    // Columns step by 40 from x 16, so A5 sits at 16 + 4 × 40 = 336; each cell is 41 wide, which
    // makes neighbours share one column of pixels.
    row("A2", {96, 32, 41, 33}, "8");
    row("A5", {336, 32, 41, 33}, "8");
    row("B1", {56, 64, 41, 33}, "8");
    row("B4", {296, 64, 41, 33}, "8");
    row("B5", {336, 64, 41, 33}, "8");
    row("C1", {16, 96, 41, 33}, "0");
    row("C5", {336, 96, 41, 33}, "8");
    // No1 takes row B's first column at x 16, which is why B1 starts one step to the right at 56.
    row("No1", {16, 64, 41, 33}, "0", true);
    // slot 2 at 136
    row("StaticText1", {16, 136, 41, 33}, "0");
    row("StaticText6", {56, 168, 41, 33}, "8");
    row("StaticText10", {336, 168, 41, 33}, "8");
    row("StaticText11", {16, 200, 41, 33}, "0");
    row("StaticText16", {16, 168, 41, 33}, "0", true);
    // slot 3 at 240
    row("StaticText17", {16, 240, 41, 33}, "0");
    row("StaticText27", {16, 304, 41, 33}, "0");
    row("StaticText31", {336, 304, 41, 33}, "8");
    row("StaticText32", {16, 272, 41, 33}, "0", true);
    // slot 4 at 344
    row("StaticText33", {16, 344, 41, 33}, "0");
    row("StaticText38", {56, 376, 41, 33}, "8");
    row("StaticText43", {16, 408, 41, 33}, "0");
    row("StaticText47", {336, 408, 41, 33}, "8");
    row("StaticText48", {16, 376, 41, 33}, "0", true);
}

void TestWindowLayout::cardCells()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, cardNumber);

    auto *cell = m_window->findChild<CardCell *>(name);
    QVERIFY(cell);
    QCOMPARE(cell->geometry(), place);
    QCOMPARE(cell->text(), caption);
    // NoFocus keeps the cells out of the Tab cycle that startFocusAndTabCycle walks.
    QCOMPARE(cell->focusPolicy(), Qt::NoFocus);
    QVERIFY(cell->toolTip().isEmpty());
    QVERIFY(cell->font().bold());
    if (cardNumber) {
        QCOMPARE(cell->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(cell->font().pixelSize(), 21);
        QCOMPARE(cell->background(), QColor(Qt::blue));
        QCOMPARE(cell->textColor(), QColor(Qt::yellow));
    } else {
        QCOMPARE(cell->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(cell->font().pixelSize(), 24);
        // Ordinary cells take their colours from window palette roles, while the number cells use
        // fixed blue and yellow.
        QCOMPARE(cell->background(), m_window->palette().color(QPalette::HighlightedText));
        QCOMPARE(cell->textColor(), m_window->palette().color(QPalette::WindowText));
    }
}

void TestWindowLayout::everyCellOfFourDisplays()
{
    const QList<CardCell *> cells = m_window->findChildren<CardCell *>();
    // Four displays of sixteen cells each make 64.
    QCOMPARE(cells.size(), 64);
    int zeros = 0;
    int eights = 0;
    for (const CardCell *cell : cells) {
        QCOMPARE(cell->size(), QSize(41, 33));
        // The box covers x 16 to 376 and y 32 to 440: the rightmost cell ends at 336 + 41 - 1 =
        // 376 and the lowest at 408 + 33 - 1 = 440.
        QVERIFY2(QRect(16, 32, 361, 409).contains(cell->geometry()), qPrintable(cell->objectName()));
        zeros += cell->text() == QLatin1String("0");
        eights += cell->text() == QLatin1String("8");
    }
    QCOMPARE(zeros, 8 + 4); // column 1 of rows A and C, and the card numbers
    // Every cell not counted as a zero shows 8: 64 - 12 = 52.
    QCOMPARE(eights, 52);
}

void TestWindowLayout::blanks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    // The name serves only as the row tag and in failure messages; blanks() finds a blank by its
    // place, not by name.
    const auto row = [](const char *name, QRect place) { QTest::newRow(name) << QString::fromLatin1(name) << place; };
    row("Shape1", {56, 32, 41, 33});
    row("Shape4", {296, 32, 41, 33});
    // A narrow blank 33 wide from x 24 ends at 56, the same right edge as the number cell above
    // it, so it is wholly covered while the cell is shown.
    row("Shape5 (narrow, under No1)", {24, 64, 33, 33});
    row("Shape6", {96, 64, 41, 33});
    row("Shape8", {256, 64, 41, 33});
    row("Shape9", {56, 96, 41, 33});
    row("Shape12", {296, 96, 41, 33});
    row("Shape13", {56, 136, 41, 33});
    row("Shape17 (narrow, under StaticText16)", {24, 168, 33, 33});
    row("Shape29 (narrow, under StaticText32)", {24, 272, 33, 33});
    row("Shape41 (narrow, under StaticText48)", {24, 376, 33, 33});
    row("Shape48", {296, 408, 41, 33});
}

// Each blank shows at its place in the painted window, blue inside a black
// border. The window paints the blanks itself, under the cells; with the
// cells hidden even the narrow blanks, otherwise covered, can be seen.
void TestWindowLayout::blanks()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);

    for (CardCell *cell : m_window->findChildren<CardCell *>())
        cell->hide();
    // grab() renders the widget into a pixmap without showing it on screen.
    const QImage image = m_window->grab().toImage();
    const QColor face = m_window->palette().color(QPalette::Window);
    const auto colourAt = [&](QPoint p) { return image.pixelColor(p); };
    QVERIFY2(colourAt(place.center()) == QColor(Qt::blue), qPrintable(name));
    QVERIFY2(colourAt(place.topLeft()) == QColor(Qt::black), qPrintable(name));
    QVERIFY2(colourAt(place.bottomRight()) == QColor(Qt::black), qPrintable(name));
    // Blue one pixel inside the corner shows that the black border is a single pixel wide.
    QVERIFY2(colourAt(place.topLeft() + QPoint(1, 1)) == QColor(Qt::blue), qPrintable(name));
    // Nothing of it left of its edge, where only a hidden cell was.
    QVERIFY2(colourAt(QPoint(place.left() - 1, place.center().y())) == face, qPrintable(name));
}

void TestWindowLayout::paintedColours_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside Shape1") << QPoint(76, 48) << "blue";
    QTest::newRow("border of Shape1, bottom-right") << QPoint(96, 64) << "black";
    QTest::newRow("inside Shape48") << QPoint(316, 424) << "blue";
    QTest::newRow("inside A1, below its text") << QPoint(20, 61) << "white";
    QTest::newRow("inside StaticText47, below its text") << QPoint(340, 437) << "white";
    // x 18 lies inside No1 but left of the narrow blank's edge at 24, so the blue here is No1's
    // own background.
    QTest::newRow("No1 over the narrow blank") << QPoint(18, 94) << "blue";
    // x 56 is both A1's last column and Shape1's first; black here means the shared column shows
    // the blank's border.
    QTest::newRow("A1 and Shape1 share a column: the border") << QPoint(56, 60) << "black";
    // Slot 1 ends at y 96 + 33 - 1 = 128 and slot 2 begins at 136, so y 132 falls in the gap.
    QTest::newRow("gap between slot 1 and slot 2") << QPoint(200, 132) << "face";
    QTest::newRow("right of the displays") << QPoint(380, 200) << "face";
}

void TestWindowLayout::paintedColours()
{
    QFETCH(QPoint, pixel);
    QFETCH(QString, expected);

    const QImage image = m_window->grab().toImage();
    const QColor colour = image.pixelColor(pixel);
    const QColor face = m_window->palette().color(QPalette::Window);
    // Any word other than blue, black or white means the window's face colour.
    const QColor want = expected == QLatin1String("blue") ? QColor(Qt::blue)
        : expected == QLatin1String("black")              ? QColor(Qt::black)
        : expected == QLatin1String("white")              ? QColor(Qt::white)
                                                          : face;
    QCOMPARE(colour, want);
}

void TestWindowLayout::logGrid()
{
    auto *grid = m_window->findChild<CardLogGrid *>(QStringLiteral("StringGrid1"));
    QVERIFY(grid);
    QAbstractItemModel *model = grid->model();
    // Row 0 and column 0 are the headers; the items are rows 1-999, columns 1-5.
    QCOMPARE(model->rowCount(), 999);
    QCOMPARE(model->columnCount(), 5);
    // Each header and section size is one more than the listed width, so column 0, listed as 33,
    // is expected at 34.
    QCOMPARE(grid->verticalHeader()->width(), 25 + 1);
    QCOMPARE(grid->horizontalHeader()->height(), 24 + 1);
    const int widths[] = {33, 32, 31, 32, 30};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(grid->horizontalHeader()->sectionSize(column), widths[column] + 1);
    // A row from the middle is sampled, on the expectation that every row has the same height.
    QCOMPARE(grid->verticalHeader()->sectionSize(500), 24 + 1);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!grid->horizontalHeader()->sectionsMovable());
    // Cells are painted on the tooltip background colour.
    QCOMPARE(grid->palette().color(QPalette::Base), grid->palette().color(QPalette::ToolTipBase));

    // Scroll bar visibility is only settled after a real layout, so the window has to be shown and
    // exposed.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(grid->verticalScrollBar()->isVisible()); // 1000 rows never fit
    QVERIFY(!grid->horizontalScrollBar()->isVisible()); // the six columns do
}

void TestWindowLayout::startFocusAndTabCycle()
{
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    auto *edit = m_window->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    QCOMPARE(QApplication::focusWidget(), edit);
    // Edit1 holds the starting focus with its whole text selected.
    QCOMPARE(edit->selectedText(), QStringLiteral("100"));

    // Button5 is hidden and the cells take no focus, so neither appears; nine presses go once
    // round the cycle and back to Button1.
    const QStringList expected {
        "Button1", "CheckBox1", "StringGrid1", "Button2", "Button3", "Button4", "BitBtn1", "Edit1", "Button1"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        // Each key goes to whichever widget holds focus at that moment, because every press moves
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Coming back by Tab selects the whole count again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("100"));
}

void TestWindowLayout::closeGlyphIsTheStyles_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("smallest picture, the button's") << 16;
    QTest::newRow("between pictures") << 24;
    QTest::newRow("middle picture") << 32;
    QTest::newRow("largest picture") << 128;
    QTest::newRow("larger than any") << 200;
}

void TestWindowLayout::closeGlyphIsTheStyles()
{
    QFETCH(int, side);
    // The glyph the window builds in (its pictures must be there, or the
    // window would quietly fall back to the style's) and the one it shows
    // both equal Qt's own, which the style gives with no icon theme.
    const QIcon builtIn = builtInIcon(QStringLiteral(":/glyphs"), QStringLiteral("close.argb"));
    QVERIFY(!builtIn.isNull());
    const QIcon shown = m_window->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->icon();
    const QIcon styles = QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton);
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        // A null expected image is rejected first, since comparing a null image with another null
        // image would pass for nothing.
        const QImage expected = styles.pixmap(side, mode).toImage();
        QVERIFY(!expected.isNull());
        QCOMPARE(builtIn.pixmap(side, mode).toImage(), expected);
        QCOMPARE(shown.pixmap(side, mode).toImage(), expected);
    }
}

// QTEST_MAIN creates the QApplication that the fonts, palettes and grabs need, and runs init and
// cleanup around each test function and each data row.
QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
