// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "card/run_origin.h"
#include "sheet/page_source.h"
#include "sheet/sheet_page.h"

#include <memory>
#include <optional>
#include <vector>

namespace zarneko {

// The largest number of sheets made at once, in the preview and by the
// command line.
inline constexpr int kMostSheets = 10'000;

// Pages of the card sheet: the sheet as it stood at one moment, or one page
// for each set of a run. A page is composed only when it is painted, from
// values that never change, so a worker thread may print or write the pages
// while the preview shows them.
class SheetPages final : public PageSource
{
public:
    // One page: the sheet as it is now, with the set on it, if any.
    static std::shared_ptr<const SheetPages> ofSheet(
        const SheetPage &page, std::optional<RunOrigin> cards = std::nullopt);
    // Page k shows set k over the given frame pictures; `cards` says how the
    // sets were made, when that is known.
    static std::shared_ptr<const SheetPages> ofSets(std::vector<CardSet> sets, const QHash<QString, Picture> &pictures,
        std::optional<RunOrigin> cards = std::nullopt);

    int pageCount() const override;
    QSizeF pageMillimetres(int index) const override;
    void paintPage(QPainter &painter, int index) const override;

    // The sheet's contents on a page.
    SheetPage page(int index) const;
    // The sets on the pages, one per page, and what it takes to make them
    // again; none when not known.
    const std::optional<RunOrigin> &cards() const { return m_cards; }
    // A card picture is too heavy to draw whole: every page shows the same
    // part of it (kPictureCutShortMessage says so).
    bool pictureCutShort() const { return m_pictureCutShort; }

private:
    SheetPages() = default;

    std::optional<SheetPage> m_sheet;
    std::vector<CardSet> m_sets;
    QHash<QString, Picture> m_pictures;
    std::optional<RunOrigin> m_cards;
    bool m_pictureCutShort = false;
};

} // namespace zarneko
