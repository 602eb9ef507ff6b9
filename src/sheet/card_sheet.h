// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/caption_target.h"
#include "card/card.h"
#include "picture/picture.h"
#include "sheet/sheet_page.h"

#include <QString>

#include <array>
#include <memory>

namespace zarneko {

// The printable card sheet in its current state: the 64 label captions and
// the four card pictures. Cards write its labels; preview and print read it.
class CardSheet
{
public:
    CardSheet(); // every label "0", the stored card artwork in all four frames
    ~CardSheet();
    CardSheet(const CardSheet &) = delete;
    CardSheet &operator=(const CardSheet &) = delete;

    // A slot's sixteen label targets: A1-A5, B1-B5, C1-C5, card number.
    CardTargets targets(int slot);
    // Caption of a label by its name, such as "Ka1", "Kb14" or "KNo3".
    QString caption(const QString &labelName) const;

    // Picture of a frame by its name: "QRImage1", "QRImage3", "QRImage4", "QRImage5".
    void setPicture(const QString &frameName, const Picture &picture);
    Picture picture(const QString &frameName) const;

    // The sheet as it stands now, for a preview or a print.
    SheetPage page() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The sheet showing one set of cards over the given frame pictures, with the
// captions the set's cards write to the sheet's labels.
SheetPage sheetPageOfSet(const CardSet &set, const QHash<QString, Picture> &pictures);

} // namespace zarneko
