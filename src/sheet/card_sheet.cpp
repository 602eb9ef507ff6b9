// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "card_sheet.h"

#include <QHash>

namespace zarneko {

// Placeholder until the sheet template lands.
struct CardSheet::State
{
};

CardSheet::CardSheet()
    : m_state(std::make_unique<State>())
{ }

CardSheet::~CardSheet() = default;

CardTargets CardSheet::targets(int)
{
    return {};
}

QString CardSheet::caption(const QString &) const
{
    return QStringLiteral("0");
}

void CardSheet::setPicture(const QString &, const Picture &)
{ }

Picture CardSheet::picture(const QString &) const
{
    return Picture();
}

} // namespace zarneko
