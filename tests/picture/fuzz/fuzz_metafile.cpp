// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Feeds arbitrary bytes to the metafile reader, enhanced or placeable as the
// bytes decide, and draws whatever loads into a small image: loading must
// either succeed or throw ProgramError, and drawing must never read out of
// bounds, hang or run out of memory.
#include "metafile_reader.h"
#include "program_error.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QSize natural = picture.size();
    painter.scale(48.0 / natural.width(), 48.0 / natural.height());
    picture.draw(painter);
    return 0;
}
