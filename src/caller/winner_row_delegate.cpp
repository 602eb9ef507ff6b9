// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/winner_row_delegate.h"

#include "caller/winner_list_model.h"
#include "sheet/caption_fit.h"

#include <QApplication>
#include <QStyle>

namespace zarneko {

QString WinnerRowDelegate::rowText(const QFontMetrics &metrics, int width, qint64 card, int call, bool first)
{
    const QString star = first ? QStringLiteral("★ ") : QString();
    // Wordings from longest to shortest; only the last one drops the star.
    const QString wordings[] = {
        QStringLiteral("%1Kart %2 · %3. sayıda").arg(star).arg(card).arg(call),
        QStringLiteral("%1%2 · %3. sayıda").arg(star).arg(card).arg(call),
        QStringLiteral("%1%2 · %3.").arg(star).arg(card).arg(call),
        QStringLiteral("%1 · %2.").arg(card).arg(call),
    };
    // The first wording that fits wins: if "★ Kart 1000090 · 86. sayıda" is too wide but "★
    // 1000090 · 86. sayıda" fits, the second is returned.
    for (const QString &text : wordings)
        if (metrics.horizontalAdvance(text) <= width)
            return text;
    // When none fits, the shortest is kept and initStyleOption then fits the font to it.
    return wordings[std::size(wordings) - 1];
}

void WinnerRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills in the rect, font and widget first; the lines below depend on them.
    QStyledItemDelegate::initStyleOption(option, index);
    const QStyle *style = option->widget ? option->widget->style() : QApplication::style();
    // The text's room in the cell: the style's margins on either side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    // The cell's width less a margin on each side.
    const int width = option->rect.width() - 2 * margin;
    // The text is rebuilt from the card, call and first roles rather than taken from the display
    // text, so its wording can follow the cell's width.
    option->text = rowText(QFontMetrics(option->font), width, index.data(WinnerListModel::CardRole).toLongLong(),
        index.data(WinnerListModel::CallRole).toInt(), index.data(WinnerListModel::FirstRole).toBool());
    option->font = fittedFont(option->font, option->text, width, option->widget);
    // No eliding: the text and font were already fitted to the width, and an ellipsis could hide
    // the card or the call.
    option->textElideMode = Qt::ElideNone;
}

} // namespace zarneko
