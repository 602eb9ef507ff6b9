// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "picture/metafile_bytes.h"
#include "picture/picture.h"

#include <QByteArray>

namespace zarneko {

// A loaded metafile: its bytes, checked once, and the layout read from its
// header. Every draw plays the records anew on the painter it is given, so
// the picture stays sharp at any scale, on screen, in a PDF or on paper.
template <typename Layout, typename Player> class MetafileContent final : public PictureContent
{
public:
    MetafileContent(QByteArray data, Layout layout)
        : m_data(std::move(data))
        , m_layout(std::move(layout))
    { }
    QSize size() const override { return m_layout.size; }
    DrawOutcome draw(QPainter &painter) const override { return Player(ByteView(m_data), m_layout, painter).play(); }

private:
    QByteArray m_data;
    Layout m_layout;
};

} // namespace zarneko
