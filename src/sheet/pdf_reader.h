// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>

#include <memory>

class QPainter;

namespace zarneko {

// A PDF document as the PDF reader reads it. The reader is a module of its
// own, beside the program, loaded when a PDF document is first read: the
// program starts without it and the many libraries it brings.
class PdfDocument
{
public:
    virtual ~PdfDocument() = default;

    virtual int pageCount() const = 0;
    // In points; empty when the document has no such page.
    virtual QSizeF pagePoints(int index) const = 0;
    // The page drawn at the resolution, whole or only the part given in the
    // drawing's pixels; a null image when the page cannot be drawn.
    virtual QImage drawn(int index, double dpi, const QRect &part) const = 0;
    // The page painted with the painter, at its device's resolution.
    virtual void paint(QPainter &painter, int index) const = 0;
};

// How a document's pages are drawn: as pictures (drawn), or with the painter
// (paint), sharp at any resolution.
enum class PdfDrawing { Pictures, Painter };

// The document in the bytes; null when they hold no document that can be
// read (locked ones included). Throws ProgramError when the reader cannot be
// loaded.
std::unique_ptr<PdfDocument> readPdfDocument(const QByteArray &bytes, PdfDrawing drawing);

// The module's one entry point, by this name.
using PdfDocumentReader = PdfDocument *(*)(const QByteArray &bytes, PdfDrawing drawing);
constexpr const char *kPdfDocumentReader = "zarnekoReadPdfDocument";

} // namespace zarneko
