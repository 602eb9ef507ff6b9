// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <stdexcept>
#include <string>

namespace zarneko {

// The one failure type of the program. Whatever raises it, the application
// shell shows its message in the error box and the program goes on.
// The message is UTF-8 text meant for the operator.
class ProgramError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zarneko
