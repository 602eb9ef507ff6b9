// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "base/program_error.h"

namespace zarneko {

// A command line that cannot be carried out as written. The program says why
// on standard error, points to --help and ends with exit status 2.
class UsageError : public ProgramError
{
public:
    using ProgramError::ProgramError;
};

// Exit statuses of zarneko-kart.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // also: a claim that is not genuine
inline constexpr int kExitUsage = 2;

} // namespace zarneko
