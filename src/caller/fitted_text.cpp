// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/fitted_text.h"

#include "sheet/caption_fit.h"

#include <QPainter>

namespace zarneko {

FittedText::FittedText(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(60, 40);
}

void FittedText::setText(const QString &text)
{
    m_text = text;
    update();
}

void FittedText::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = this->font();
    font.setBold(true);
    // Sized by the height first, then shrunk as card numbers are until the
    // text fits the width.
    font.setPixelSize(std::max(1, height() * 9 / 10));
    painter.setFont(fittedFont(font, m_text, width(), this));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace zarneko
