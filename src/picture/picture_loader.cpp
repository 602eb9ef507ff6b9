// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/picture_loader.h"

#include "base/program_error.h"
#include "files/regular_file.h"
#include "picture/bitmap_reader.h"
#include "picture/decode_error.h"
#include "picture/icon_reader.h"
#include "picture/metafile_reader.h"
#include "picture/picture_file_type.h"
#include "picture/picture_limits.h"

namespace zarneko {

namespace {

constexpr char kStreamReadError[] = "Stream read error";

[[noreturn]] void cannotOpen(const QString &fileName)
{
    throw ProgramError(QStringLiteral("Cannot open file %1").arg(fileName));
}

// Reads the whole file into memory at once. It is opened read-only; Windows
// would also keep other programs from writing to it while it is open, but
// Linux has no such sharing mode, so reading it in one go and closing it at
// once is what keeps a concurrent writer's window small.
QByteArray readPictureFile(const QString &fileName, const PictureFileType &type)
{
    RegularFileRead read = readRegularFile(fileName, kMaxPictureFileBytes);
    switch (read.outcome) {
    case RegularFileRead::Outcome::Read:
        break;
    case RegularFileRead::Outcome::NotRegular:
        cannotOpen(fileName);
    case RegularFileRead::Outcome::TooLarge:
        throw ProgramError(type.notValidMessage);
    case RegularFileRead::Outcome::ReadFailed:
        throw ProgramError(kStreamReadError);
    }
    return std::move(read.bytes);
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
        throw ProgramError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    return decodePicture(readPictureFile(fileName, *type), *type);
}

} // namespace zarneko
