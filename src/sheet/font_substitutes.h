// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// Maps the fonts the window and the sheet are designed with to the
// metric-compatible free fonts the setup installs, so text measures the same
// on every machine. Call once after the application object exists.
void registerFontSubstitutes();

} // namespace zarneko
