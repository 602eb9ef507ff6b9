// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

namespace zarneko {

// A failure's message as the error box and the command line show it: with a
// full stop added when it is not empty and its last character's code is
// above the full stop's (letters and digits are; ".", ")", "!" and quote
// marks are not).
QString failureText(const QString &message);

} // namespace zarneko
