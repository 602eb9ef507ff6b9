// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture_loader.h"

#include "bitmap_reader.h"
#include "decode_error.h"
#include "icon_reader.h"
#include "metafile_reader.h"
#include "picture_file_type.h"
#include "picture_limits.h"
#include "program_error.h"

#include <QFile>
#include <QFileInfo>

namespace zarneko {

namespace {

constexpr char kStreamReadError[] = "Stream read error";

// Reads the whole file into memory at once. It is opened read-only; Windows
// would also keep other programs from writing to it while it is open, but
// Linux has no such sharing mode, so reading it in one go and closing it at
// once is what keeps a concurrent writer's window small.
QByteArray readPictureFile(const QString &fileName, const PictureFileType &type)
{
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw ProgramError(QStringLiteral("Cannot open file %1").arg(fileName).toStdString());
    if (!file.isSequential() && file.size() > kMaxPictureFileBytes)
        throw ProgramError(type.notValidMessage);
    // Read in pieces up to the limit rather than trusting the size: a device
    // that never ends or a growing file must not make us allocate without bound.
    QByteArray data;
    data.reserve(file.isSequential() ? kMaxPictureFileBytes : file.size());
    for (;;) {
        char chunk[64 * 1024];
        const qint64 count = file.read(chunk, sizeof chunk);
        if (count < 0)
            throw ProgramError(kStreamReadError);
        if (count == 0)
            return data;
        if (data.size() + count > kMaxPictureFileBytes)
            throw ProgramError(type.notValidMessage);
        data.append(chunk, count);
    }
}

Picture decodePicture(const QByteArray &data, const PictureFileType &type)
{
    if (type.kind == PictureKind::Metafile)
        return readMetafile(data);
    try {
        return Picture::fromImage(type.kind == PictureKind::Bitmap ? readBitmapFile(data) : readIconFile(data));
    } catch (const DecodeError &error) {
        throw ProgramError(error.fault == DecodeFault::Truncated ? kStreamReadError : type.notValidMessage);
    }
}

} // namespace

Picture loadPicture(const QString &fileName)
{
    const QString extension = pictureExtension(fileName);
    if (extension.isEmpty())
        return Picture();
    const PictureFileType *type = pictureFileType(extension);
    if (!type)
        throw ProgramError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension).toStdString());
    return decodePicture(readPictureFile(fileName, *type), *type);
}

} // namespace zarneko
