// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/announcement_banner.h"

#include "caller/caller_colours.h"
#include "sheet/caption_fit.h"

#include <QPainter>

namespace zarneko {

AnnouncementBanner::AnnouncementBanner(QWidget *parent)
    : QWidget(parent)
{
    // Ignored policy lets the layout's stretch alone size the banner, so the text never changes
    // its size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void AnnouncementBanner::setLines(const QStringList &lines)
{
    // Equal lines skip the repaint.
    if (lines == m_lines)
        return;
    m_lines = lines;
    update();
}

void AnnouncementBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the two-pixel outline, drawn centred on the edge, stays inside the
    // widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_lines.isEmpty()) {
        painter.setPen(QPen(kWaitingGrey, 2));
        painter.drawRoundedRect(area, 6, 6);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGold);
    painter.drawRoundedRect(area, 6, 6);
    painter.setPen(Qt::black);
    // Lines share the height equally: a 120-pixel area with two lines gives 60 each, a margin of
    // max(4, 9) = 9 and a 42-pixel bold font, never below 6, which fittedFont may then shrink to
    // the line's width less both margins.
    const qreal lineHeight = area.height() / m_lines.size();
    const qreal margin = std::max<qreal>(4, lineHeight * 0.15);
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::max(6, int(lineHeight * 0.7)));
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRectF line(area.left() + margin, area.top() + i * lineHeight, area.width() - 2 * margin, lineHeight);
        painter.setFont(fittedFont(font, m_lines[i], line.width(), this));
        painter.drawText(line, Qt::AlignCenter, m_lines[i]);
    }
}

} // namespace zarneko
