// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/card_places.h"

#include "sheet/sheet_template.h"

namespace zarneko {

namespace {

// Label indices 0 to 14 give the number places and index kNumbersPerCard the card number; each
// label's rect is moved by minus the frame's top-left, so a label at the frame's corner comes out
// at (0, 0).
CardPlaces placesOfShownSlot()
{
    const QRectF frame = findElement(frameName(kShownSlot))->rect();
    const auto within = [&frame](int index) {
        return findElement(labelName(kShownSlot, index))->rect().translated(-frame.topLeft());
    };
    CardPlaces places;
    places.frame = frame.size();
    for (int i = 0; i < kNumbersPerCard; ++i)
        places.numbers[std::size_t(i)] = within(i);
    places.cardNumber = within(kNumbersPerCard);
    return places;
}

} // namespace

const CardPlaces &cardPlaces()
{
    // Built on the first call only; later calls share the same places.
    static const CardPlaces places = placesOfShownSlot();
    return places;
}

QRectF calledRing(const QRectF &label)
{
    constexpr double kDigitsMiddle = 38; // below the label's top
    constexpr double kHalfWidth = 62;
    constexpr double kHalfHeight = 52;
    // For a label with top 100 and centre x 200, the centre is (200, 138) and the ring spans x 138
    // to 262, y 86 to 190.
    const QPointF centre(label.center().x(), label.top() + kDigitsMiddle);
    return QRectF(centre.x() - kHalfWidth, centre.y() - kHalfHeight, 2 * kHalfWidth, 2 * kHalfHeight);
}

} // namespace zarneko
