// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/number_board.h"

#include "caller/caller_colours.h"

#include <QPainter>

namespace zarneko {

namespace {

// Ten numbers to a row, as on a caller's board.
constexpr int kColumns = 10;
// Integer division, so the grid only covers every number when the highest number is a multiple of
// ten; a highest number of 90, for instance, gives nine rows.
constexpr int kRows = kHighestNumber / kColumns;

} // namespace

NumberBoard::NumberBoard(QWidget *parent)
    : QWidget(parent)
{
    // Each cell is at least 24 pixels wide and 20 high.
    setMinimumSize(kColumns * 24, kRows * 20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void NumberBoard::setCalls(const CalledNumbers &called, int last)
{
    m_called = called;
    m_last = last;
    // This schedules a repaint, and paintEvent reads both fields then.
    update();
}

// Each edge is scaled before dividing, and each size is the next edge minus this one, so rounding
// goes into the cells and they tile the area with no gaps; with a width of 95 and ten columns,
// column 0 spans 0 to 9 and column 1 spans 9 to 19.
QRect gridCell(const QSize &area, int rows, int columns, int index)
{
    const int column = index % columns;
    const int row = index / columns;
    const int left = area.width() * column / columns;
    const int top = area.height() * row / rows;
    return QRect(left, top, area.width() * (column + 1) / columns - left, area.height() * (row + 1) / rows - top);
}

QRect NumberBoard::cellRect(int number) const
{
    // Cells count from 0 at the lowest number.
    return gridCell(size(), kRows, kColumns, number - kLowestNumber);
}

void NumberBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setBold(true);
    // The font is 11/20 of the smaller cell side and at least 6 pixels; cells 40 wide and 30 high
    // give 16 pixels.
    font.setPixelSize(std::max(6, std::min(height() / kRows, width() / kColumns) * 11 / 20));
    painter.setFont(font);
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const QRect cell = cellRect(n);
        // The bitset is indexed by the number itself, not by its cell index.
        const bool called = m_called.test(std::size_t(n));
        // The last call is gold even though it is also called.
        const QColor fill = n == m_last ? kGold : called ? kCalledRed : kWaitingGrey;
        // The gap is 5% of the cell height and at least one pixel, inset on every side, so
        // neighbouring tiles stand two gaps apart; a 30-pixel cell gives 1.5, with tiles 3 apart
        // and corners of radius 3.
        const double gap = std::max(1.0, cell.height() * 0.05);
        const QRectF tile = QRectF(cell).adjusted(gap, gap, -gap, -gap);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(tile, gap * 2, gap * 2);
        // Black on gold, white on red, grey on grey.
        painter.setPen(n == m_last ? Qt::black : called ? Qt::white : QColor(120, 120, 120));
        painter.drawText(tile, Qt::AlignCenter, QString::number(n));
    }
}

} // namespace zarneko
