// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <array>
#include <string_view>

namespace zarneko {

// Anything that shows one card text: a cell on screen, a label on the sheet.
// The card core needs nothing else of it, so it stays free of widgets.
class CaptionTarget
{
public:
    virtual ~CaptionTarget() = default;
    virtual void setCaption(std::string_view text) = 0;
};

// A slot's sixteen targets: cells A1-A5, B1-B5, C1-C5, then the card number.
inline constexpr int kTargetsPerCard = 16;
using CardTargets = std::array<CaptionTarget *, kTargetsPerCard>;

// Where each slot's card goes: its display on screen and its place on the sheet.
struct SlotTargets
{
    CardTargets screen {};
    CardTargets sheet {};
};

} // namespace zarneko
