// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QByteArray>

#include <memory>

namespace zarneko {

// Checks the placeable header (key and checksum), the metafile header and
// the whole record chain, then gives content that plays the records into
// the header's bounding box. Throws ProgramError("Metafile is not valid").
std::shared_ptr<const PictureContent> readPlaceableMetafile(const QByteArray &data);

} // namespace zarneko
