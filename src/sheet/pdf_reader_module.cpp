// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The PDF reader module, over Poppler (pdf_reader.h).
#include "sheet/pdf_reader.h"

#include <QPaintDevice>
#include <QPainter>
#include <poppler-qt6.h>

namespace zarneko {

namespace {

// Adapts a Poppler document to PdfDocument and owns it; each call below fetches its page anew by
// index rather than keeping pages.
class PopplerDocument final : public PdfDocument
{
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document)
        : m_document(std::move(document))
    { }

    int pageCount() const override { return m_document->numPages(); }
    QSizeF pagePoints(int index) const override
    {
        // Poppler gives a null page for an index the document lacks, which becomes the empty size
        // the interface promises; pageSizeF is already in points.
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        return page ? page->pageSizeF() : QSizeF();
    }
    QImage drawn(int index, double dpi, const QRect &part) const override
    {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            return {};
        // A null part, such as a default QRect, draws the whole page; any other part is cut out in
        // pixel coordinates of the drawing at this resolution.
        return part.isNull() ? page->renderToImage(dpi, dpi)
                             : page->renderToImage(dpi, dpi, part.x(), part.y(), part.width(), part.height());
    }
    void paint(QPainter &painter, int index) const override
    {
        // Drawing at the device's logical resolution matches the painter's scale, and the four -1
        // values ask for the whole page; an index with no page paints nothing.
        if (const std::unique_ptr<Poppler::Page> page = m_document->page(index))
            page->renderToPainter(
                &painter, painter.device()->logicalDpiX(), painter.device()->logicalDpiY(), -1, -1, -1, -1);
    }

private:
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

} // namespace zarneko

// Unmangled so that QLibrary can resolve it by the name in kPdfDocumentReader; the caller takes
// ownership of the returned document.
extern "C" Q_DECL_EXPORT zarneko::PdfDocument *zarnekoReadPdfDocument(
    const QByteArray &bytes, zarneko::PdfDrawing drawing)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    // Unreadable and locked documents both give null, which readPdfDocument passes on.
    if (!document || document->isLocked())
        return nullptr;
    // Only a painter drawing switches backend; picture drawing keeps Poppler's default one.
    if (drawing == zarneko::PdfDrawing::Painter)
        document->setRenderBackend(Poppler::Document::QPainterBackend);
    // The smoothing hints apply to both kinds of drawing.
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return new zarneko::PopplerDocument(std::move(document));
}
