// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/printer_choice.h"

#include "base/program_error.h"
#include "sheet/page_source.h"

#include <algorithm>

namespace zarneko {

namespace {

// Pages first to last (from 0) of another source.
class PageRange final : public PageSource
{
public:
    // Both bounds count from 0 and are inclusive, e.g. first 1 and last 2 give 2 pages; the shared
    // pointer keeps the underlying source alive as long as this range.
    PageRange(std::shared_ptr<const PageSource> pages, int first, int last)
        : m_pages(std::move(pages))
        , m_first(first)
        , m_count(last - first + 1)
    { }
    int pageCount() const override { return m_count; }
    // Each index is shifted by m_first before it reaches the underlying source, so index 0 here is
    // page m_first there.
    QSizeF pageMillimetres(int index) const override { return m_pages->pageMillimetres(m_first + index); }
    void paintPage(QPainter &painter, int index) const override { m_pages->paintPage(painter, m_first + index); }

private:
    std::shared_ptr<const PageSource> m_pages;
    int m_first;
    int m_count;
};

} // namespace

std::pair<int, int> chosenRange(int pageCount, const PrinterChoice &choice)
{
    // A first page below 1 means all pages, whatever lastPage holds.
    if (choice.firstPage < 1)
        return {1, pageCount};
    if (choice.firstPage > pageCount)
        throw ProgramError(QStringLiteral("Seçilen sayfalar (%1–%2) yok: %3 sayfa var")
                               .arg(choice.firstPage)
                               .arg(choice.lastPage)
                               .arg(pageCount));
    // A range running past the end is cut short, e.g. 5 pages with a choice of 3–9 gives {3, 5}.
    return {choice.firstPage, std::min(choice.lastPage, pageCount)};
}

std::shared_ptr<const PageSource> chosenPages(std::shared_ptr<const PageSource> pages, const PrinterChoice &choice)
{
    const auto [first, last] = chosenRange(pages->pageCount(), choice);
    // A choice covering every page returns the source itself rather than a wrapper.
    if (first == 1 && last == pages->pageCount())
        return pages;
    // The 1-based range is turned into the 0-based bounds PageRange takes.
    return std::make_shared<PageRange>(std::move(pages), first - 1, last - 1);
}

void requirePrinters(const PrinterList &printers)
{
    // With no printer at all a command says so rather than doing nothing.
    if (printers.names.isEmpty())
        throw ProgramError("Yazıcı kurulu değil");
}

QString targetPrinter(const PrinterList &printers, const PrinterChoice &choice)
{
    requirePrinters(printers);
    // A chosen printer that is no longer installed falls back silently to the default;
    // requirePrinters runs first so that having no printers at all gives its own message.
    if (!choice.name.isEmpty() && printers.names.contains(choice.name))
        return choice.name;
    if (printers.defaultName.isEmpty())
        throw ProgramError("There is no default printer currently selected");
    return printers.defaultName;
}

} // namespace zarneko
