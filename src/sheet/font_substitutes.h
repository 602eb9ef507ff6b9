// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// Makes the fonts the window and the sheet are designed with measure the same
// on every machine: loads metric-compatible copies of "Tahoma" and "MS Sans
// Serif" where the system has them, and maps what is still missing to the
// metric-compatible free fonts the setup installs. Call after the application
// object exists; later calls do nothing more.
void registerFontSubstitutes();

// The font files of registerFontSubstitutes handed to the system's font
// configuration, for a program to call on a thread of its own before its
// application object exists: the files are read while the application
// starts, and the font database Qt makes later lists them with the
// installed fonts. registerFontSubstitutes then only adds the mapping.
void addFontFilesBeforeApplication();

} // namespace zarneko
