// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/picture.h"

#include <QHash>
#include <QString>

class QPainter;

namespace zarneko {

// The sheet's contents at one moment: what a prepared page shows. A plain
// value, so a preview keeps its page while the sheet changes; copies share
// the pictures.
struct SheetPage
{
    QHash<QString, QString> captions; // by label name
    QHash<QString, Picture> pictures; // by frame name
};

// Paints the page with the paper's top-left corner at the painter's origin,
// at the device's own resolution (its logical dots per inch), under whatever
// transform the painter already has. Preview, PDF and printer all use it.
void composePage(QPainter &painter, const SheetPage &page);

} // namespace zarneko
