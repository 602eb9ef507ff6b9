// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "font_substitutes.h"

#include <QFont>
#include <QString>

namespace zarneko {

namespace {

struct FontSubstitute
{
    const char *designed;
    const char *installed;
};

constexpr FontSubstitute kFontSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Tahoma", "DejaVu Sans"},
};

} // namespace

void registerFontSubstitutes()
{
    for (const FontSubstitute &s : kFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.designed), QString::fromLatin1(s.installed));
}

} // namespace zarneko
