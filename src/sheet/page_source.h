// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QSizeF>

class QPainter;

namespace zarneko {

// Pages that are made one at a time when they are shown, printed or written,
// never all at once: the preview, the printer and PDF files all take their
// pages from a source like this.
class PageSource
{
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    // Paper size of a page, index from 0.
    virtual QSizeF pageMillimetres(int index) const = 0;
    // Paints a page with the paper's top-left corner at the painter's origin,
    // at the device's own resolution (its logical dots per inch).
    virtual void paintPage(QPainter &painter, int index) const = 0;
};

} // namespace zarneko
