// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/qr_code.h"

#include "base/program_error.h"

#include <qrencode.h>

#include <memory>

namespace zarneko {

QrCode QrCode::encode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; the text is encoded as 8-bit
    // bytes, case kept. The unique_ptr frees the result on every path out.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!encoded)
        throw ProgramError(QStringLiteral("\"%1\" için karekod oluşturulamadı.").arg(text));
    QrCode code;
    code.m_size = encoded->width;
    // The library's data holds width × width bytes, row after row, matching isDark's index y ×
    // size + x.
    code.m_dark.resize(std::size_t(code.m_size) * std::size_t(code.m_size));
    for (std::size_t i = 0; i < code.m_dark.size(); ++i)
        code.m_dark[i] = encoded->data[i] & 1; // the lowest bit: dark
    return code;
}

} // namespace zarneko
