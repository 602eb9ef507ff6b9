// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QByteArray>

#include <memory>

namespace zarneko {

// True when the bytes begin like an enhanced metafile: a header record with
// the " EMF" signature, in a file of more than 100 bytes.
bool isEnhancedMetafile(const QByteArray &data);

// Checks the header and the whole record chain, then gives content that
// plays the records at the frame's size. Throws ProgramError("Metafile is
// not valid") on a broken chain or an unusable size.
std::shared_ptr<const PictureContent> readEnhancedMetafile(const QByteArray &data);

} // namespace zarneko
