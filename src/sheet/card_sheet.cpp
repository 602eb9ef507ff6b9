// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/card_sheet.h"

#include "base/program_error.h"
#include "card/card_series.h"
#include "sheet/card_artwork.h"
#include "sheet/sheet_template.h"

namespace zarneko {

namespace {

// A label of the sheet as a card target: it writes the caption into the page.
class LabelTarget final : public CaptionTarget
{
public:
    LabelTarget() = default;
    LabelTarget(QHash<QString, QString> *captions, QString name)
        : m_captions(captions)
        , m_name(std::move(name))
    { }
    void setCaption(std::string_view text) override
    {
        (*m_captions)[m_name] = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

private:
    QHash<QString, QString> *m_captions = nullptr;
    QString m_name;
};

} // namespace

struct CardSheet::State
{
    // The frames' pictures, the stored card artwork in all four until one is
    // replaced. The artwork is decoded when a picture or the page is first
    // asked for: the window it belongs to is shown without it.
    QHash<QString, Picture> &pictures()
    {
        if (page.pictures.isEmpty()) {
            const Picture artwork = cardArtwork();
            for (int slot = 1; slot <= kSlotCount; ++slot)
                page.pictures.insert(toQString(frameName(slot)), artwork);
        }
        return page.pictures;
    }

    SheetPage page;
    std::array<std::array<LabelTarget, kTargetsPerCard>, kSlotCount> labels;
};

CardSheet::CardSheet()
    : m_state(std::make_unique<State>())
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (int i = 0; i < kTargetsPerCard; ++i) {
            const QString name = toQString(labelName(slot, i));
            m_state->page.captions.insert(name, QStringLiteral("0"));
            m_state->labels[static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(i)]
                = LabelTarget(&m_state->page.captions, name);
        }
    }
}

CardSheet::~CardSheet() = default;

CardTargets CardSheet::targets(int slot)
{
    if (slot < 1 || slot > kSlotCount)
        throw ProgramError(QStringLiteral("card slot out of range: %1").arg(slot));
    CardTargets result {};
    auto &labels = m_state->labels[static_cast<std::size_t>(slot - 1)];
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = &labels[i];
    return result;
}

QString CardSheet::caption(const QString &labelName) const
{
    return m_state->page.captions.value(labelName);
}

void CardSheet::setPicture(const QString &frameName, const Picture &picture)
{
    QHash<QString, Picture> &pictures = m_state->pictures();
    if (!pictures.contains(frameName))
        throw ProgramError("no picture frame named " + frameName);
    pictures[frameName] = picture;
}

Picture CardSheet::picture(const QString &frameName) const
{
    return m_state->pictures().value(frameName);
}

SheetPage CardSheet::page() const
{
    m_state->pictures();
    return m_state->page;
}

SheetPage sheetPageOfSet(const CardSet &set, const QHash<QString, Picture> &pictures)
{
    CardSheet sheet;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        writeCard(sheet.targets(slot), set[std::size_t(slot - 1)]);
    SheetPage page = sheet.page();
    page.pictures = pictures;
    return page;
}

} // namespace zarneko
