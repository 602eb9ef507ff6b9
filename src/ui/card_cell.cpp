// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/card_cell.h"

#include "sheet/caption_fit.h"

#include <QPainter>

namespace zarneko {

CardCell::CardCell(const QColor &background, const QColor &textColor, QWidget *parent)
    : QWidget(parent)
    , m_background(background)
    , m_textColor(textColor)
{
    setFocusPolicy(Qt::NoFocus);
    // Paints every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardCell::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void CardCell::setCaption(std::string_view text)
{
    setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void CardCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), m_background);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(outline);
    painter.setPen(m_textColor);
    // A number too wide for the cell (a card number of many digits) is drawn
    // smaller and centred, never cut: the others keep the cell's own font.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (textFits(font(), m_text, inside.width(), this)) {
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, m_text);
        return;
    }
    painter.setFont(fittedFont(font(), m_text, inside.width(), this));
    painter.drawText(inside, Qt::AlignCenter, m_text);
}

} // namespace zarneko
