// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace zarneko {

// A winner's row as wide as its list allows: "★ Kart 1000090 · 86. sayıda" in
// a wide list, "1000090 · 86." in a narrow one, and the font made smaller
// when even that does not fit: a row always shows its card and its call.
class WinnerRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The longest wording of the row that fits `width` pixels in this font,
    // or the shortest one when none does.
    static QString rowText(const QFontMetrics &metrics, int width, qint64 card, int call, bool first);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace zarneko
