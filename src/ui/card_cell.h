// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/caption_target.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace zarneko {

// A number cell or card-number cell of a card display: a fixed-size box with
// a one-pixel border and its text centred from the top. It only shows text.
class CardCell : public QWidget, public CaptionTarget
{
    Q_OBJECT
public:
    CardCell(const QColor &background, const QColor &textColor, QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setCaption(std::string_view text) override;

    QColor background() const { return m_background; }
    QColor textColor() const { return m_textColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Texts this short have their looks kept (paintEvent).
    static constexpr qsizetype kMostKeptCharacters = 2;
    // The inside of the cell, its text on its background, drawn in the box.
    void drawFace(QPainter &painter, const QRect &box) const;
    // The same drawn once for each look and kept.
    QPixmap keptFace(QSize size) const;

    QString m_text;
    QColor m_background;
    QColor m_textColor;
};

} // namespace zarneko
