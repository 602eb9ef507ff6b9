// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet_page.h"

#include <QImage>
#include <QList>
#include <QSizeF>

#include <optional>

class QPainter;

namespace zarneko {

// One page held by the preview: the sheet as composed when the preview
// opened, or a page read back from a saved file.
class PreparedPage
{
public:
    static PreparedPage composed(SheetPage page);
    static PreparedPage loaded(QImage image, QSizeF millimetres);

    QSizeF millimetres() const { return m_millimetres; }
    // Paints the page with the paper's corner at the origin, at the device's
    // resolution, like composePage.
    void paint(QPainter &painter) const;

private:
    std::optional<SheetPage> m_sheet;
    QImage m_image;
    QSizeF m_millimetres;
};

// Writes the pages to a PDF file, one A4 page each. Throws ProgramError.
void writePagesPdf(const QString &path, const QList<PreparedPage> &pages);
// Reads a PDF file back as pages to view. Throws ProgramError when the file
// cannot be read or is no PDF document; nothing is returned then.
QList<PreparedPage> readPagesPdf(const QString &path);

} // namespace zarneko
