// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/caption_fit.h"
#include "sheet/sheet_page.h"
#include "sheet/sheet_template.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace zarneko {

namespace {

constexpr double kTenthsPerInch = 254.0;
constexpr double kTenthsPerPoint = kTenthsPerInch / 72.0;
const QColor kFrameBorder(192, 192, 192);

void drawFrame(QPainter &painter, const QRectF &frame, const Picture &picture)
{
    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.translate(frame.topLeft());
    painter.scale(kTenthsPerScreenPixel, kTenthsPerScreenPixel);
    picture.draw(painter);
    painter.restore();

    // The 1-point border lies inside the frame's edges, over the picture.
    const double w = kTenthsPerPoint;
    painter.fillRect(QRectF(frame.left(), frame.top(), frame.width(), w), kFrameBorder);
    painter.fillRect(QRectF(frame.left(), frame.bottom() - w, frame.width(), w), kFrameBorder);
    painter.fillRect(QRectF(frame.left(), frame.top(), w, frame.height()), kFrameBorder);
    painter.fillRect(QRectF(frame.right() - w, frame.top(), w, frame.height()), kFrameBorder);
}

void drawLabel(QPainter &painter, const QRectF &box, ElementKind kind, const QString &caption)
{
    const LabelStyle style = labelStyle(kind);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // Qt turns points into device pixels at the device's resolution; the
    // painter works in tenths of a millimetre, so scale the size back.
    font.setPointSizeF(style.pointSize * kTenthsPerInch / painter.device()->logicalDpiY());
    painter.setPen(QColor(style.colour));
    // Transparent and not clipped. A caption that fits is centred from the
    // box's top at the label's own size; a wider one (a card number of four
    // digits or more) is drawn smaller, centred in its box.
    if (textFits(font, caption, box.width(), painter.device())) {
        painter.setFont(font);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip, caption);
        return;
    }
    painter.setFont(fittedFont(font, caption, box.width(), painter.device()));
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, caption);
}

void drawSeparator(QPainter &painter, const QRectF &shape)
{
    QPen pen(Qt::black, kTenthsPerScreenPixel, Qt::DotLine, Qt::FlatCap);
    painter.setPen(pen);
    const double y = shape.top() + shape.height() / 2;
    painter.drawLine(QPointF(shape.left(), y), QPointF(shape.right(), y));
}

} // namespace

void composePage(QPainter &painter, const SheetPage &page)
{
    const QPaintDevice *device = painter.device();
    painter.save();
    // PDF output (saved pages and print jobs) would otherwise store the card
    // picture as JPEG, blurring its sharp lines and flat colours on paper.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.scale(device->logicalDpiX() / kTenthsPerInch, device->logicalDpiY() / kTenthsPerInch);

    // The band starts at the margins even though it is taller than the room
    // between them: it runs into the bottom margin, on this one page.
    painter.translate(kPageValues.leftMargin, kPageValues.topMargin);
    painter.fillRect(QRectF(0, 0, kBandValues.width, kBandValues.height), Qt::white);

    for (const TemplateElement &e : kSheetElements) {
        const QString name = toQString(e.name);
        switch (e.kind) {
        case ElementKind::Picture:
            drawFrame(painter, e.rect(), page.pictures.value(name));
            break;
        case ElementKind::NumberLabel:
        case ElementKind::CardNumberLabel:
            drawLabel(painter, e.rect(), e.kind, page.captions.value(name));
            break;
        case ElementKind::Separator:
            drawSeparator(painter, e.rect());
            break;
        }
    }
    painter.restore();
}

} // namespace zarneko
