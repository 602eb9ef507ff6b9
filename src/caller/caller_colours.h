// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QColor>

namespace zarneko {

// The caller's colours, chosen to read on a projector: gold marks what is new
// or first (the last number, the first winners), red what is called.
inline const QColor kGold(255, 196, 0);
inline const QColor kCalledRed(178, 24, 24);
inline const QColor kWaitingGrey(236, 236, 236);
inline const QColor kProblemRed(176, 0, 0);

} // namespace zarneko
