// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <array>

namespace zarneko {

enum class PictureKind { Bitmap, Icon, Metafile };

// A picture file extension the program reads, with the message for a file
// of it that is not valid.
struct PictureFileType
{
    const char *extension; // lower case, without the dot
    PictureKind kind;
    const char *notValidMessage;
};

inline constexpr std::array<PictureFileType, 4> kPictureFileTypes {{
    {"bmp", PictureKind::Bitmap, "Bitmap image is not valid"},
    {"ico", PictureKind::Icon, "Icon image is not valid"},
    {"emf", PictureKind::Metafile, "Metafile is not valid"},
    {"wmf", PictureKind::Metafile, "Metafile is not valid"},
}};

// The text after the last dot of the name's last component (after the last
// slash, backslash or colon), as written; empty when that component has no
// dot or ends with one.
QString pictureExtension(const QString &fileName);

// The type for an extension, compared without regard to case; null if unknown.
const PictureFileType *pictureFileType(const QString &extension);

} // namespace zarneko
