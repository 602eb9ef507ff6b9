// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/input_error.h"

#include <QString>

namespace zarneko {

// The message of the InputError a call throws, or "" when it throws none.
template <typename F> QString rejection(F &&f)
{
    try {
        f();
    } catch (const InputError &failure) {
        return failure.message();
    }
    return {};
}

} // namespace zarneko
