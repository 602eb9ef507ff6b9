// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/card_picture.h"

#include "card/card_series.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_page.h"
#include "sheet/sheet_template.h"

#include <QPainter>

#include <cmath>

namespace zarneko {

namespace {

constexpr int kSlot = 1;
constexpr double kTenthsPerInch = 254.0;
constexpr double kMetresPerInch = 0.0254;

// The card written into its slot of a sheet as a set writes it, so the
// picture says what the printed card says.
SheetPage pageWithCard(const Card &card)
{
    CardSheet sheet;
    writeCard(sheet.targets(kSlot), card);
    SheetPage page = sheet.page();
    // The other frames lie outside the picture: they are not drawn at all.
    const QString frame = toQString(frameName(kSlot));
    page.pictures = {{frame, page.pictures.value(frame)}};
    return page;
}

} // namespace

QImage cardPicture(const Card &card, const CalledNumbers &called, int width)
{
    const TemplateElement &frame = *findElement(frameName(kSlot));
    // The page is composed at the image's resolution, so the frame comes out
    // `width` pixels wide, give or take the rounding to whole dots per inch.
    const int dpi = std::max(1, int(std::lround(width * kTenthsPerInch / frame.width)));
    const double pixelsPerTenth = dpi / kTenthsPerInch;
    // Element positions count from the band, which starts at the page margins.
    const QPointF frameOnPage(kPageValues.leftMargin + frame.left, kPageValues.topMargin + frame.top);

    QImage image(int(std::lround(frame.width * pixelsPerTenth)), int(std::lround(frame.height * pixelsPerTenth)),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / kMetresPerInch)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);

    QPainter painter(&image);
    // Whole pixels: the card comes out exactly as its part of the whole page.
    const QPointF corner = frameOnPage * pixelsPerTenth;
    painter.translate(-std::round(corner.x()), -std::round(corner.y()));
    composePage(painter, pageWithCard(card));

    // The rings, in tenths of a millimetre on the page: each around the digits
    // of a called number, which print at the top of their label, centred.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerTenth, pixelsPerTenth);
    painter.translate(kPageValues.leftMargin, kPageValues.topMargin);
    painter.setPen(QPen(QColor(200, 0, 0), 9));
    painter.setBrush(QColor(255, 0, 0, 70));
    int index = 0;
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
        for (std::int32_t number : *row) {
            const QRectF label = findElement(labelName(kSlot, index++))->rect();
            if (called.test(std::size_t(number)))
                painter.drawEllipse(QPointF(label.center().x(), label.top() + 38), 62, 52);
        }
    }
    return image;
}

} // namespace zarneko
