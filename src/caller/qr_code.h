// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <vector>

namespace zarneko {

// A QR code of a short text (the players' page's address), as its square of
// modules; encoded by libqrencode with medium error correction, so that a
// phone reads it off a projector too.
class QrCode
{
public:
    // Throws ProgramError when the text cannot be encoded.
    static QrCode encode(const QString &text);

    // Modules along each side, without the quiet zone around them.
    int size() const { return m_size; }
    bool isDark(int x, int y) const { return m_dark[std::size_t(y * m_size + x)]; }

private:
    int m_size = 0;
    std::vector<bool> m_dark;
};

} // namespace zarneko
