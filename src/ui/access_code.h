// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

namespace zarneko {

// The code that opens the hidden picture area. It comes from the build
// (ZARNEKO_ACCESS_CODE) unless the environment variable of the same name is
// set at start-up. It is never logged or shown.
class AccessCode
{
public:
    explicit AccessCode(QString code)
        : m_code(std::move(code))
    { }

    static AccessCode fromBuildAndEnvironment();

    // The whole text, same length, same case; an empty code opens nothing.
    bool opensWith(const QString &text) const { return !m_code.isEmpty() && text == m_code; }

private:
    QString m_code;
};

} // namespace zarneko
