// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "prepared_pages.h"

#include "program_error.h"
#include "sheet_template.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <poppler-qt6.h>

#include <memory>

namespace zarneko {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// Loaded pages are shown as pictures of this resolution.
constexpr double kLoadedPageDpi = 150.0;

// ProgramError messages take std::string, so paths are converted through toStdString here.
std::string text(const QString &s)
{
    return s.toStdString();
}

ProgramError notReadable(const QString &path)
{
    return ProgramError("Cannot show the file " + text(path) + ": it is not a readable PDF document");
}

} // namespace

PreparedPage PreparedPage::composed(SheetPage page)
{
    PreparedPage result;
    result.m_sheet = std::move(page);
    // Every composed page has the template's size, divided by ten into millimetres; the sheet
    // itself is kept to compose again at each paint.
    result.m_millimetres = QSizeF(kPageValues.width / 10.0, kPageValues.length / 10.0);
    return result;
}

PreparedPage PreparedPage::loaded(QImage image, QSizeF millimetres)
{
    PreparedPage result;
    result.m_image = std::move(image);
    result.m_millimetres = millimetres;
    return result;
}

void PreparedPage::paint(QPainter &painter) const
{
    if (m_sheet) {
        composePage(painter, *m_sheet);
        return;
    }
    const QPaintDevice *device = painter.device();
    const QRectF target(0, 0, m_millimetres.width() / kMillimetresPerInch * device->logicalDpiX(),
        m_millimetres.height() / kMillimetresPerInch * device->logicalDpiY());
    // Saved and restored so that the smooth scaling hint does not stay on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.restore();
}

void writePagesPdf(const QString &path, const QList<PreparedPage> &pages)
{
    QPdfWriter writer(path);
    writer.setTitle(reportTitle());
    writer.setCreator(QStringLiteral("Zarneko"));
    writer.setResolution(600);
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Each page's size is set before its page starts: before begin for the first, before
        // newPage for the rest; zero margins keep the origin at the paper's corner.
        const QPageSize size(pages[i].millimetres(), QPageSize::Millimeter);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (i == 0) {
            // The painter starts the first page itself, so it begins only there; with no pages it
            // never begins and the final end is skipped.
            if (!painter.begin(&writer))
                throw ProgramError("Cannot write the file " + text(path));
        } else {
            writer.newPage();
        }
        pages[i].paint(painter);
    }
    if (painter.isActive() && !painter.end())
        throw ProgramError("Cannot write the file " + text(path));
}

QList<PreparedPage> readPagesPdf(const QString &path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A document that opens, is unlocked and has at least one page is still refused whole if any
    // one page fails to draw.
    if (!document || document->isLocked() || document->numPages() < 1)
        throw notReadable(path);
    QList<PreparedPage> pages;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        QImage image = page ? page->renderToImage(kLoadedPageDpi, kLoadedPageDpi) : QImage();
        if (image.isNull())
            throw notReadable(path);
        const QSizeF points = page->pageSizeF();
        // Points become millimetres, e.g. 595 pt / 72 * 25.4 ≈ 209.9 mm.
        pages.append(PreparedPage::loaded(std::move(image), points / kPointsPerInch * kMillimetresPerInch));
    }
    return pages;
}

} // namespace zarneko
