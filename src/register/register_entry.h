// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/run_origin.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace zarneko {

// Where the cards of an output went.
enum class OutputKind {
    Printer,
    PdfFile,
};

// One output that took cards out of the program: when, which cards (the run
// of sets, with what it takes to make them again), where, and which program.
struct RegisterEntry
{
    std::int64_t id = 0; // given by the register
    QDateTime when;
    RunOrigin cards;
    // The cards are the fixed series' own: only these can be printed twice
    // under the same numbers with the same numbers on them.
    bool fixedSeries = true;
    OutputKind output = OutputKind::Printer;
    QString where; // the printer's name, or the PDF file's path
    QString source; // which program and command: "zarneko-kart pdf", "Zarneko ön izleme"

    std::int64_t firstCard() const { return cards.firstCard; }
    std::int64_t lastCard() const { return cards.lastCard(); }
    std::int64_t sheets() const { return cards.sets; }

    // An entry for an output made now. `fixedSeries` is worked out from the
    // cards.
    static RegisterEntry of(const RunOrigin &cards, OutputKind output, const QString &where, const QString &source);
};

} // namespace zarneko
