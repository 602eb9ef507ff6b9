// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/metafile_reader.h"

#include "picture/emf_player.h"
#include "picture/wmf_player.h"

namespace zarneko {

Picture readMetafile(const QByteArray &data)
{
    // The content decides, never the file name: an enhanced metafile named
    // .wmf still reads as one, and everything else must be placeable.
    if (isEnhancedMetafile(data))
        return Picture(readEnhancedMetafile(data));
    return Picture(readPlaceableMetafile(data));
}

} // namespace zarneko
