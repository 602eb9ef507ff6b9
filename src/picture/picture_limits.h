// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QtGlobal>

namespace zarneko {

// Larger picture files are refused as not valid for their kind, so a stray
// huge or endless file cannot exhaust memory.
inline constexpr qint64 kMaxPictureFileBytes = qint64(256) * 1024 * 1024;

// Largest decoded bitmap or icon, checked before any pixel is allocated:
// 8192 x 8192 pixels, 256 MiB at four bytes a pixel.
inline constexpr qint64 kMaxPicturePixels = qint64(8192) * 8192;

// Whether a picture of these non-negative dimensions passes that limit; each
// side is checked first so the product cannot overflow.
inline constexpr bool exceedsPixelLimit(qint64 width, qint64 height)
{
    return width > kMaxPicturePixels || height > kMaxPicturePixels || width * height > kMaxPicturePixels;
}

} // namespace zarneko
