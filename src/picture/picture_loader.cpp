// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/picture_loader.h"

#include "base/program_error.h"
#include "picture/bitmap_reader.h"
#include "picture/decode_error.h"
#include "picture/icon_reader.h"
#include "picture/metafile_reader.h"
#include "picture/picture_file_type.h"
#include "picture/picture_limits.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarneko {

namespace {

constexpr char kStreamReadError[] = "Stream read error";

[[noreturn]] void cannotOpen(const QString &fileName)
{
    throw ProgramError(QStringLiteral("Cannot open file %1").arg(fileName));
}

// Opens a regular file for reading, and nothing else: a named pipe, a device
// or a folder given a picture's name would block the picture change or never
// end. The kind is checked before opening, and again on what was opened,
// without waiting, in case the name was given to something else between.
int openRegularFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        cannotOpen(fileName);
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status
    {
    };
    if (fd < 0)
        cannotOpen(fileName);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        cannotOpen(fileName);
    }
    return fd;
}

// Reads the whole file into memory at once. It is opened read-only; Windows
// would also keep other programs from writing to it while it is open, but
// Linux has no such sharing mode, so reading it in one go and closing it at
// once is what keeps a concurrent writer's window small.
QByteArray readPictureFile(const QString &fileName, const PictureFileType &type)
{
    QFile file;
    const int fd = openRegularFile(fileName);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotOpen(fileName);
    }
    if (file.size() > kMaxPictureFileBytes)
        throw ProgramError(type.notValidMessage);
    // Read in pieces up to the limit rather than trusting the size: a file
    // that grows while it is read must not make us allocate without bound.
    QByteArray data;
    data.reserve(file.size());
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
        throw ProgramError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    return decodePicture(readPictureFile(fileName, *type), *type);
}

} // namespace zarneko
