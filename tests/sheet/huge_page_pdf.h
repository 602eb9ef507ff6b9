// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace zarneko::test {

// The largest page a PDF may have: 14,400 points (200 inches) square.
inline constexpr double kHugePagePoints = 14'400;
// Where the huge pages are red: their top-left five inches square.
inline constexpr double kHugePageRedInches = 5;

// A lawful PDF file of `pages` poster-sized pages, blue, red in their top-left
// corner: drawn whole at a screen's resolution, one page takes well over a
// gigabyte.
inline bool writeHugePagePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    const QPageSize size(QSizeF(kHugePagePoints, kHugePagePoints), QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRectF(0, 0, kHugePagePoints, kHugePagePoints), QColor(0, 0, 255));
        painter.fillRect(QRectF(0, 0, kHugePageRedInches * 72, kHugePageRedInches * 72), QColor(255, 0, 0));
    }
    return painter.end();
}

} // namespace zarneko::test
