// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/printed_cards_dialog.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zarneko {

// What the window puts to the organiser in a box of its own: a yes-or-no
// question ("Evet" / "Hayır", Enter gives the default answer), a notice to
// acknowledge, and the choice of printed cards from the register. Tests
// answer in their place.
struct CallerDialogs
{
    std::function<bool(QWidget *parent, const QString &question, bool yesByDefault)> ask;
    std::function<void(QWidget *parent, const QString &notice)> tell;
    std::function<std::optional<PrintedChoice>(
        QWidget *parent, const std::vector<RegisterEntry> &entries, const PrintedChoice &chosen)>
        choosePrinted = choosePrintedCards;

    // Message boxes captioned with the window's title, and the list of the
    // register's entries.
    static CallerDialogs messageBoxes();
};

} // namespace zarneko
