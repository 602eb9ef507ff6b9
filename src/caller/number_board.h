// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QWidget>

namespace zarneko {

// Cell `index` (row by row from 0) of a grid of `rows` by `columns` cells
// that share the area out evenly, to the last pixel.
QRect gridCell(const QSize &area, int rows, int columns, int index);

// The 90 numbers in nine rows of ten, as on a caller's board: called ones
// filled, the last one in gold. Everything scales with the widget, so the
// board reads from across a room at any window size.
class NumberBoard : public QWidget
{
    Q_OBJECT
public:
    explicit NumberBoard(QWidget *parent = nullptr);

    // `last` is 0 when nothing is called.
    void setCalls(const CalledNumbers &called, int last);

    const CalledNumbers &called() const { return m_called; }
    int last() const { return m_last; }
    // Where a number's cell lies in the widget.
    QRect cellRect(int number) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CalledNumbers m_called;
    int m_last = 0;
};

} // namespace zarneko
