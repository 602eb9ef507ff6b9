// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "input_error.h"

#include <QString>

namespace zarneko {

// The message of the InputError a call throws, or "" when it throws none.
template <typename F> QString rejection(F &&f)
{
    try {
        f();
    } catch (const InputError &failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

} // namespace zarneko
