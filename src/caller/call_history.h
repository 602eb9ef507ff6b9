// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QWidget>

#include <vector>

namespace zarneko {

// The calls so far in the order they came, each in a cell of its own in a
// grid with a place for all 90 from the start, the last one in gold: the
// history never grows the widget nor moves what lies around it.
class CallHistory : public QWidget
{
    Q_OBJECT
public:
    // The grid: `rows` of `columns` cells, rows * columns >= 90.
    CallHistory(int rows, int columns, QWidget *parent = nullptr);

    void setCalls(const std::vector<int> &calls);
    const std::vector<int> &calls() const { return m_calls; }
    // Where the k-th call (from 0) is drawn.
    QRect cellRect(int k) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_rows;
    int m_columns;
    std::vector<int> m_calls;
};

} // namespace zarneko
