// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/page_source.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace zarneko {

// The pages of a saved PDF document, as read back to view and print. A page
// is drawn from the document only when it is shown, at the resolution it is
// shown at; a page too large for that is drawn only where it is shown (the
// painter's clip), and no drawing is larger than a set number of pixels. The
// pages shown last are kept, up to a set number of bytes. Drawn and measured
// on the user-interface thread only; the page count and the bytes may be
// read anywhere.
class PdfFilePages final : public PageSource
{
public:
    // The largest file read: larger ones are refused before they are read.
    static constexpr qint64 kMostFileBytes = 512LL * 1024 * 1024;
    // The most pixels of one drawing of a page, and the most bytes of drawn
    // pages kept.
    static constexpr qint64 kMostDrawnPixels = 16'000'000;
    static constexpr qint64 kMostKeptBytes = 128LL * 1024 * 1024;

    // Throws ProgramError when the file cannot be read or is no PDF document.
    static std::shared_ptr<const PdfFilePages> read(const QString &path);
    ~PdfFilePages() override;

    int pageCount() const override;
    QSizeF pageMillimetres(int index) const override;
    void paintPage(QPainter &painter, int index) const override;

    // The document as it was read.
    const QByteArray &bytes() const { return m_bytes; }
    // Bytes of the drawn pages kept.
    qint64 keptBytes() const;
    // The same pages from a document of their own, painted with the
    // painter (sharp at any resolution): to write some of them into a new
    // file on another thread, one thread at a time.
    std::shared_ptr<const PageSource> drawnAnew() const;

private:
    struct Document;
    explicit PdfFilePages(QByteArray bytes, std::unique_ptr<Document> document);

    QByteArray m_bytes;
    int m_pageCount; // taken once, when read
    std::unique_ptr<Document> m_document;
};

} // namespace zarneko
