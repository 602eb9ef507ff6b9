// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/card_cell.h"

#include "sheet/caption_fit.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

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
    // The one-pixel border and the face as two fills: the pixels of an
    // outlined rectangle, without the cost of stroking one.
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.isEmpty())
        return;
    // Short texts (the numbers 1 to 90, the cells' texts at start) come
    // back in many cells, and measuring and laying out a text is most of a
    // cell's paint: their looks are drawn once and kept in Qt's pixmap
    // cache. Card numbers of more digits seldom come back; they are drawn
    // in place and keep the cache for what does.
    if (m_text.size() <= kMostKeptCharacters)
        painter.drawPixmap(inside.topLeft(), keptFace(inside.size()));
    else
        drawFace(painter, inside);
}

QPixmap CardCell::keptFace(QSize size) const
{
    const qreal ratio = devicePixelRatioF();
    // One pass over the pattern: nothing put in is read as a placeholder.
    const QString key
        = QStringLiteral("zarneko-card-cell|%1|%2|%3|%4x%5@%6|%7")
              .arg(font().key(), m_background.name(QColor::HexArgb), m_textColor.name(QColor::HexArgb),
                  QString::number(size.width()), QString::number(size.height()), QString::number(ratio), m_text);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    pixmap = QPixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    drawFace(painter, QRect(QPoint(0, 0), size));
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void CardCell::drawFace(QPainter &painter, const QRect &box) const
{
    painter.fillRect(box, m_background);
    painter.setPen(m_textColor);
    // A number too wide for the cell (a card number of many digits) is drawn
    // smaller and centred, never cut: the others keep the cell's own font.
    if (textFits(font(), m_text, box.width(), this)) {
        painter.setFont(QFont(font(), this));
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, m_text);
    } else {
        painter.setFont(QFont(fittedFont(font(), m_text, box.width(), this), this));
        painter.drawText(box, Qt::AlignCenter, m_text);
    }
}

} // namespace zarneko
