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
// shown at; the few pages shown last are kept. Shown on the user-interface
// thread only.
class PdfFilePages final : public PageSource
{
public:
    // Throws ProgramError when the file cannot be read or is no PDF document.
    static std::shared_ptr<const PdfFilePages> read(const QString &path);
    ~PdfFilePages() override;

    int pageCount() const override;
    QSizeF pageMillimetres(int index) const override;
    void paintPage(QPainter &painter, int index) const override;

    // The document as it was read.
    const QByteArray &bytes() const { return m_bytes; }

private:
    struct Document;
    explicit PdfFilePages(QByteArray bytes, std::unique_ptr<Document> document);

    QByteArray m_bytes;
    std::unique_ptr<Document> m_document;
};

} // namespace zarneko
