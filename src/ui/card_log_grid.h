// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card_log.h"

#include <QTableView>

namespace zarneko {

class CardLogModel;

// The card log on screen: a read-only grid of 6 columns by 1000 rows whose
// first row and column are fixed headings that never scroll. The headings are
// the view's headers, so log column 0 shows in the vertical header and log
// row 0 in the horizontal one.
class CardLogGrid : public QTableView, public CardLog
{
    Q_OBJECT
public:
    explicit CardLogGrid(QWidget *parent);
    ~CardLogGrid() override;

    // Writes outside the 6 x 1000 cells are dropped: nothing could show them.
    void writeCell(int column, int row, std::string_view text) override;
    QString cellText(int column, int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CardLogModel *m_model;
    QWidget *m_corner = nullptr; // the fixed cell of row 0, column 0
};

} // namespace zarneko
