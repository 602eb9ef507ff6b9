// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/card_artwork.h"

#include "base/program_error.h"

#include <QImage>

// Q_INIT_RESOURCE has to be called from outside any namespace, so it is wrapped in this global
// function.
static void initCardArtworkResource()
{
    Q_INIT_RESOURCE(card_artwork);
}

namespace zarneko {

Picture cardArtwork()
{
    // The lambda runs once; if it throws, the static is left unset and the next call tries again.
    static const Picture artwork = [] {
        initCardArtworkResource();
        const QImage image(QStringLiteral(":/sheet/card_artwork.bmp"), "BMP");
        if (image.isNull())
            throw ProgramError("the built-in card picture is missing");
        return Picture::fromImage(image);
    }();
    return artwork;
}

} // namespace zarneko
