// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/main_window.h"

#include "base/command_edge.h"
#include "picture/picture_loader.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/busy_cursor.h"
#include "sheet_ui/sheet_output.h"
#include "shell/built_in_icon.h"
#include "ui/card_cell.h"
#include "ui/card_log_grid.h"
#include "ui/open_picture_dialog.h"
#include "ui/window_definition.h"

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

#include <algorithm>
#include <array>
#include <limits>

namespace zarneko {

namespace {

QFont fontOf(const window::FontSpec &spec)
{
    QFont font(QString::fromLatin1(spec.family));
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    // Whole-pixel letter widths, as the layout was measured with: three
    // digits then fill a card-number cell exactly.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QWidget *createControl(const window::ControlRow &row, QWidget *parent)
{
    using window::ControlKind;
    const QString caption = QString::fromUtf8(row.caption);
    QWidget *control = nullptr;
    switch (row.kind) {
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(caption, parent);
        edit->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
        control = edit;
        break;
    }
    case ControlKind::Button:
        control = new QPushButton(caption, parent);
        break;
    case ControlKind::CloseButton:
        control = new QPushButton(closeButtonGlyph(), caption, parent);
        break;
    case ControlKind::CheckBox:
        control = new QCheckBox(caption, parent);
        break;
    case ControlKind::LogGrid:
        control = new CardLogGrid(parent);
        break;
    case ControlKind::SheetPlace:
        control = new QWidget(parent);
        break;
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(row.place);
    if (row.hint)
        control->setToolTip(QString::fromUtf8(row.hint));
    if (!row.visibleAtStart)
        control->hide();
    if (row.tabOrder == window::kNoFocus)
        control->setFocusPolicy(Qt::NoFocus);
    return control;
}

void setTabCycle(QWidget *form)
{
    std::vector<const window::ControlRow *> cycle;
    for (const window::ControlRow &row : window::kControls)
        if (row.tabOrder != window::kNoFocus)
            cycle.push_back(&row);
    std::sort(cycle.begin(), cycle.end(), [](auto *a, auto *b) { return a->tabOrder < b->tabOrder; });
    for (std::size_t i = 1; i < cycle.size(); ++i)
        QWidget::setTabOrder(form->findChild<QWidget *>(QString::fromLatin1(cycle[i - 1]->name)),
            form->findChild<QWidget *>(QString::fromLatin1(cycle[i]->name)));
}

} // namespace

QIcon closeButtonGlyph()
{
    static const QIcon glyph = [] {
        // With no icon theme of a desktop (none, or the shared "hicolor",
        // which holds programs' own icons, not action glyphs), the style's
        // glyph is Qt's own picture, built in while building: that spares
        // reading the theme's whole index, asking every picture format plugin
        // whether it reads the files, and decoding them.
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QLatin1String("hicolor"))
            if (QIcon qtOwn = builtInIcon(QStringLiteral(":/glyphs"), QStringLiteral("close.argb")); !qtOwn.isNull())
                return qtOwn;
        return QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton);
    }();
    return glyph;
}

TForm1::TForm1(CardRandom &random, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_sheetOutput(std::make_unique<SheetOutput>(m_sheet, this))
    , m_controls(createControls(this))
    , m_series(random, [this] { return m_controls.checkBox1->isChecked(); })
    , m_batch(m_series, *m_controls.stringGrid1)
    , m_accessCode(AccessCode::fromBuildAndEnvironment())
    , m_openPictureDialog1(new OpenPictureDialog(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(window::windowCaption());
    setFixedSize(window::kClientSize);
    move(window::kFramePosition);
    createCardDisplays();
    m_sheetOutput->setSeries(m_series, [this] { return m_batch.lastBatch(); });
    setTabCycle(this);
    connectHandlers();
    m_controls.edit1->setFocus(Qt::OtherFocusReason);
    m_controls.edit1->selectAll();
}

TForm1::~TForm1() = default;

TForm1::Controls TForm1::createControls(TForm1 *form)
{
    // The window's font first, so every control made after it inherits it.
    const QFont windowFont = fontOf(window::kWindowFont);
    form->setFont(windowFont);
    {
        // A line edit lays its text out once in the application's font
        // before it takes the window's: with the window's font as the
        // application's meanwhile, that costs no font the window never shows.
        const QFont applicationFont = QApplication::font();
        QApplication::setFont(windowFont);
        const auto restore = qScopeGuard([&applicationFont] { QApplication::setFont(applicationFont); });
        for (const window::ControlRow &row : window::kControls)
            createControl(row, form);
    }
    return {
        form->findChild<QLineEdit *>(QStringLiteral("Edit1")),
        form->findChild<QPushButton *>(QStringLiteral("Button5")),
        form->findChild<QCheckBox *>(QStringLiteral("CheckBox1")),
        form->findChild<CardLogGrid *>(QStringLiteral("StringGrid1")),
    };
}

void TForm1::createCardDisplays()
{
    const QColor numberBackground = palette().color(QPalette::HighlightedText);
    const QColor numberText = palette().color(QPalette::WindowText);
    // The cells show digits only, which their fonts have: no other fonts are
    // looked up to stand in for missing letters.
    const auto cellFont = [](const window::FontSpec &spec) {
        QFont font = fontOf(spec);
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    };
    const QFont numberFont = cellFont(window::kNumberCellFont);
    const QFont cardNumberFont = cellFont(window::kCardNumberCellFont);

    std::array<SlotTargets, kSlotsPerSet> targets {};
    for (const window::CardCellSpec &spec : window::cardDisplayCells()) {
        if (spec.kind == window::CellKind::Blank) {
            m_blanks.push_back(spec.place);
            continue;
        }
        const bool number = spec.kind == window::CellKind::Number;
        auto *cell = new CardCell(
            number ? numberBackground : QColor(Qt::blue), number ? numberText : QColor(Qt::yellow), this);
        cell->setObjectName(spec.name);
        cell->setGeometry(spec.place);
        cell->setFont(number ? numberFont : cardNumberFont);
        cell->setText(spec.startCaption);
        targets[std::size_t(spec.slot - 1)].screen[std::size_t(spec.targetIndex)] = cell;
    }
    for (int slot = 1; slot <= kSlotsPerSet; ++slot) {
        SlotTargets &slotTargets = targets[std::size_t(slot - 1)];
        slotTargets.sheet = m_sheet.targets(slot);
        m_series.bindSlot(slot, slotTargets);
    }
}

void TForm1::connectHandlers()
{
    const auto button = [this](const char *name) { return findChild<QPushButton *>(QString::fromLatin1(name)); };
    // Each handler runs at the edge of its command: a failure goes on to the
    // error box from there.
    const auto onClick = [&](const char *name, void (TForm1::*handler)()) {
        connect(
            button(name), &QPushButton::clicked, this, [this, handler] { runCommand([&] { (this->*handler)(); }); });
    };
    onClick("Button1", &TForm1::Button1Click);
    onClick("Button2", &TForm1::Button2Click);
    onClick("Button3", &TForm1::Button3Click);
    onClick("Button4", &TForm1::Button4Click);
    onClick("Button5", &TForm1::Button5Click);
    connect(button("BitBtn1"), &QPushButton::clicked, this, &QWidget::close);
    // While the sheet is printed or saved, or the preview opens, a second
    // output cannot be started: its buttons are disabled until it ends.
    connect(m_sheetOutput.get(), &SheetOutput::busyChanged, this, [button](bool busy) {
        for (const char *name : {"Button3", "Button4"})
            button(name)->setEnabled(!busy);
    });
    connect(m_controls.edit1, &QLineEdit::textChanged, this,
        [this](const QString &text) { runCommand([&] { Edit1Change(text); }); });
}

void TForm1::Button1Click()
{
    const BusyCursor busy;
    m_batch.run(m_controls.edit1->text().toStdString());
}

void TForm1::Button2Click()
{
    m_series.makeCardSet();
}

void TForm1::Button3Click()
{
    m_sheetOutput->previewSheet();
}

void TForm1::Button4Click()
{
    m_sheetOutput->printSheet();
}

void TForm1::Button5Click()
{
    const std::optional<QString> fileName = m_openPictureDialog1->execute();
    if (!fileName)
        return; // cancelled: the pictures stay as they were
    // Each frame reads the file anew, slot 1 first; a failure leaves this
    // frame and the later ones as they were.
    const BusyCursor busy;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        m_sheet.setPicture(toQString(frameName(slot)), loadPicture(*fileName));
}

void TForm1::Edit1Change(const QString &text)
{
    // Once open, the hidden area stays open for the rest of the run.
    if (m_accessCode.opensWith(text))
        m_controls.button5->show();
}

void TForm1::paintEvent(QPaintEvent *event)
{
    // The blanks lie on the window's own surface, beneath every control; a
    // later one covers an earlier one. Each is blue inside a one-pixel black
    // border: two fills, the pixels of an outlined rectangle without the
    // cost of stroking one.
    QPainter painter(this);
    for (const QRect &blank : m_blanks)
        if (blank.intersects(event->rect())) {
            painter.fillRect(blank, Qt::black);
            painter.fillRect(blank.adjusted(1, 1, -1, -1), Qt::blue);
        }
}

} // namespace zarneko
