// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

namespace zarneko {

// Qt's own Turkish texts for its standard dialogs (file dialog, printer
// dialogs, message-box buttons) and for the command-line parser, from the
// translations Qt is installed with, and Turkish as the language of dates,
// numbers and file kinds. The program's own texts are written as they are
// shown, English ones included, and pass through no translation. Returns
// false when Qt's Turkish file is missing: Qt's texts then stay in English.
bool installQtTranslations();

} // namespace zarneko
