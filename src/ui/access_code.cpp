// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/access_code.h"

#include <QtGlobal>

namespace zarneko {

AccessCode AccessCode::fromBuildAndEnvironment()
{
    static constexpr char kVariable[] = "ZARNEKO_ACCESS_CODE";
    // A set variable wins even when empty, giving an empty code that opensWith never accepts.
    if (qEnvironmentVariableIsSet(kVariable))
        return AccessCode(qEnvironmentVariable(kVariable));
    return AccessCode(QString::fromUtf8(ZARNEKO_ACCESS_CODE));
}

} // namespace zarneko
