// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/call_history.h"

#include "caller/caller_colours.h"
#include "caller/number_board.h"

#include <QPainter>

namespace zarneko {

CallHistory::CallHistory(int rows, int columns, QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_columns(columns)
{
    // Ignored in both directions: the layout alone gives the widget its size, so neither the
    // number of calls nor the font can make it grow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void CallHistory::setCalls(const std::vector<int> &calls)
{
    m_calls = calls;
    update();
}

QRect CallHistory::cellRect(int k) const
{
    return gridCell(size(), m_rows, m_columns, k);
}

void CallHistory::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setBold(true);
    const QRect first = cellRect(0);
    // The font comes from the first cell: three fifths of its height, but at most two fifths of
    // its width so that two digits fit, and never under 6 pixels. For example, a cell 30 high and
    // 40 wide gives min(18, 16) = 16.
    font.setPixelSize(std::max(6, std::min(first.height() * 3 / 5, first.width() * 2 / 5)));
    painter.setFont(font);
    // Every cell of the grid is drawn, called or not, so the places for the calls still to come
    // show grey from the start.
    for (int k = 0; k < m_rows * m_columns; ++k) {
        // Each tile is inset one pixel on every side so that neighbouring tiles show a gap.
        const QRectF tile = QRectF(cellRect(k)).adjusted(1, 1, -1, -1);
        const bool called = k < int(m_calls.size());
        // Only the cell at index size − 1 is the last call. It is drawn gold with black text,
        // while earlier calls are red with white text. With no calls, no cell is last.
        const bool last = k + 1 == int(m_calls.size());
        painter.setPen(Qt::NoPen);
        painter.setBrush(last ? kGold : called ? kCalledRed : kWaitingGrey);
        painter.drawRoundedRect(tile, 3, 3);
        if (called) {
            painter.setPen(last ? Qt::black : Qt::white);
            painter.drawText(tile, Qt::AlignCenter, QString::number(m_calls[std::size_t(k)]));
        }
    }
}

} // namespace zarneko
