// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/sheet_pages.h"

#include "sheet/card_sheet.h"
#include "sheet/output_pictures.h"
#include "sheet/sheet_template.h"

namespace zarneko {

std::shared_ptr<const SheetPages> SheetPages::ofSheet(const SheetPage &page, std::optional<RunOrigin> cards)
{
    // The copy of the page gets its pictures replaced by the output-prepared ones, and whether any
    // picture was cut short is kept beside them.
    std::shared_ptr<SheetPages> pages(new SheetPages);
    OutputPictures prepared = outputPictures(page.pictures);
    pages->m_sheet = page;
    pages->m_cards = std::move(cards);
    pages->m_sheet->pictures = std::move(prepared.pictures);
    pages->m_pictureCutShort = prepared.cutShort;
    return pages;
}

std::shared_ptr<const SheetPages> SheetPages::ofSets(
    std::vector<CardSet> sets, const QHash<QString, Picture> &pictures, std::optional<RunOrigin> cards)
{
    // The pictures are prepared once here and shared by every set's page, rather than once per
    // page.
    std::shared_ptr<SheetPages> pages(new SheetPages);
    pages->m_sets = std::move(sets);
    pages->m_cards = std::move(cards);
    OutputPictures prepared = outputPictures(pictures);
    pages->m_pictures = std::move(prepared.pictures);
    pages->m_pictureCutShort = prepared.cutShort;
    return pages;
}

int SheetPages::pageCount() const
{
    // A single sheet gives one page; otherwise there is one page per set, so no sets give no
    // pages.
    return m_sheet ? 1 : int(m_sets.size());
}

QSizeF SheetPages::pageMillimetres(int) const
{
    // Every page has the template's size, whatever the index.
    return QSizeF(kPageValues.width / 10.0, kPageValues.length / 10.0);
}

SheetPage SheetPages::page(int index) const
{
    // For a single sheet the index is ignored; for sets, at() throws on an index outside the sets.
    if (m_sheet)
        return *m_sheet;
    return sheetPageOfSet(m_sets.at(std::size_t(index)), m_pictures);
}

void SheetPages::paintPage(QPainter &painter, int index) const
{
    // The page is built from its set at each paint, not kept.
    composePage(painter, page(index));
}

} // namespace zarneko
