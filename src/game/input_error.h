// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "base/program_error.h"

namespace zarneko {

// Input the organiser can correct: a malformed range, a number outside 1-90,
// a number already called, a card not in play. The window shows the message
// beside the game, which stays as it was.
class InputError : public ProgramError
{
public:
    using ProgramError::ProgramError;
};

} // namespace zarneko
