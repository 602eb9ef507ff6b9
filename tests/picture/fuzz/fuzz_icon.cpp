// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Feeds arbitrary bytes to the decoder of Windows icon files, PNG entries
// included, and draws what it decodes at the sheet's size: it must either
// decode them or throw DecodeError, never read out of bounds, hang or run out
// of memory.
#include "picture/decode_error.h"
#include "picture/icon_reader.h"
#include "sheet_draw.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Keep the image libraries' warnings out of the fuzzer's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        zarneko::fuzz::drawAtSheetSize(
            zarneko::Picture::fromImage(zarneko::readIconFile(QByteArrayView(data, qsizetype(size)))));
    } catch (const zarneko::DecodeError &) { }
    return 0;
}
