// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/card_picture.h"

#include "caller/card_places.h"
#include "card/card_series.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_page.h"
#include "sheet/sheet_template.h"

#include <QPainter>

#include <cmath>

namespace zarneko {

namespace {

constexpr double kTenthsPerInch = 254.0;
constexpr double kMetresPerInch = 0.0254;

// The sheet with only the shown slot's frame drawn: the other frames lie
// outside the picture. A card, when given, is written into the slot as a
// set writes it, so the picture says what the printed card says; without
// one, no label prints.
SheetPage pageOfShownSlot(const Card *card)
{
    CardSheet sheet;
    if (card)
        writeCard(sheet.targets(kShownSlot), *card);
    SheetPage page = sheet.page();
    if (!card)
        page.captions.clear();
    const QString frame = toQString(frameName(kShownSlot));
    page.pictures = {{frame, page.pictures.value(frame)}};
    return page;
}

// The page composed at the image's resolution and cut to the shown frame, so
// the frame comes out `width` pixels wide, give or take the rounding to whole
// dots per inch. Then `over` draws on it in tenths of a millimetre from the
// frame's corner.
template <typename Over> QImage composeFrame(const SheetPage &page, int width, Over &&over)
{
    const TemplateElement &frame = *findElement(frameName(kShownSlot));
    const int dpi = std::max(1, int(std::lround(width * kTenthsPerInch / frame.width)));
    const double pixelsPerTenth = dpi / kTenthsPerInch;
    // Element positions count from the band, which starts at the page margins.
    const QPointF frameOnPage(kPageValues.leftMargin + frame.left, kPageValues.topMargin + frame.top);

    QImage image(int(std::lround(frame.width * pixelsPerTenth)), int(std::lround(frame.height * pixelsPerTenth)),
        QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / kMetresPerInch)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);

    {
        QPainter painter(&image);
        // Whole pixels: the card comes out exactly as its part of the whole page.
        const QPointF corner = frameOnPage * pixelsPerTenth;
        painter.translate(-std::round(corner.x()), -std::round(corner.y()));
        composePage(painter, page);
        painter.scale(pixelsPerTenth, pixelsPerTenth);
        painter.translate(frameOnPage);
        over(painter);
    }
    return image;
}

} // namespace

QImage cardPicture(const Card &card, const CalledNumbers &called, int width)
{
    return composeFrame(pageOfShownSlot(&card), width, [&card, &called](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 0, 0), 9));
        painter.setBrush(QColor(255, 0, 0, 70));
        const CardPlaces &places = cardPlaces();
        int index = 0;
        for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
            for (std::int32_t number : *row) {
                if (called.test(std::size_t(number)))
                    painter.drawEllipse(calledRing(places.numbers[std::size_t(index)]));
                ++index;
            }
        }
    });
}

QImage blankCardPicture(int width)
{
    return composeFrame(pageOfShownSlot(nullptr), width, [](QPainter &) {});
}

} // namespace zarneko
