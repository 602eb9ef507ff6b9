// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

namespace zarneko {

// The slot whose frame shows a single card: the claim check and the players'
// page cut it from a sheet with the card in this slot.
inline constexpr int kShownSlot = 1;
inline constexpr int kNumbersPerCard = 15;

// Where a card prints, from the sheet's template: the frame, each of the
// fifteen number labels (A1-A5, B1-B5, C1-C5) and the card number label, in
// tenths of a millimetre from the frame's top-left corner.
struct CardPlaces
{
    QSizeF frame;
    std::array<QRectF, kNumbersPerCard> numbers;
    QRectF cardNumber;
};

const CardPlaces &cardPlaces();

// The ring that marks a called number: around its digits, which print at the
// top of their label, centred.
QRectF calledRing(const QRectF &label);

} // namespace zarneko
