// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Feeds arbitrary bytes to the metafile reader, enhanced or placeable as the
// bytes decide, and draws whatever loads at the sheet's size: loading must
// either succeed or throw ProgramError, and drawing must never read out of
// bounds, hang or run out of memory.
#include "base/program_error.h"
#include "picture/metafile_reader.h"
#include "sheet_draw.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Text needs fonts, and fonts need an application on the headless platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zarneko::Picture picture;
    try {
        picture = zarneko::readMetafile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const zarneko::ProgramError &) {
        return 0;
    }
    zarneko::fuzz::drawAtSheetSize(picture);
    return 0;
}
