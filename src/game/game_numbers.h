// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// The numbers in the bag.
inline constexpr int kLowestNumber = 1;
inline constexpr int kHighestNumber = 90;

} // namespace zarneko
