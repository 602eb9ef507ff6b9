// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "cli/command_parser.h"
#include "cli/interrupt_guard.h"
#include "cli/progress_bar.h"
#include "register/register_entry.h"
#include "sheet/page_output.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zarneko {

class SheetPages;

// A run of card sheets as pdf and print take it: `sheets` sets of the fixed
// series from the one that holds card `fromCard`, one sheet per set, over the
// card artwork or over a picture file.
struct SheetRun
{
    int sheets = 0;
    CardNumber fromCard = 1;
    QString pictureFile; // empty: the card artwork
    bool next = false; // start after the cards of the fixed series printed so far
    bool again = false; // print cards the register already holds

    // The sets of the run, from the one that holds fromCard.
    RunOrigin cards() const;
};

// The options that say which sheets: --sheets, --from-card or --next,
// --picture, --again.
class SheetRunOptions
{
public:
    explicit SheetRunOptions(CommandParser &parser);
    // Throws UsageError for a run that cannot be made.
    SheetRun read(const CommandParser &parser) const;

private:
    QCommandLineOption m_sheets;
    QCommandLineOption m_fromCard;
    QCommandLineOption m_next;
    QCommandLineOption m_again;
    QCommandLineOption m_picture;
};

// Before the run is made: with --next, its first card is looked up in the
// register; unless --again, cards the register holds as printed stop it
// with a ProgramError naming when and where they were printed. A register
// that cannot be used is reported and stops nothing, except --next, which
// cannot be answered without it.
void checkAgainstRegister(SheetRun &run);

// After the run was printed or saved: one entry in the register.
void recordInRegister(const SheetRun &run, OutputKind output, const QString &where, const QString &command);

// The run's pages, page k exactly as the window prints its sheet after the
// same sets from start-up: the same composer, template, artwork and fonts, and
// a picture file read by the loader of the window's hidden picture change.
// Throws ProgramError when the picture cannot be read.
std::shared_ptr<const SheetPages> sheetRunPages(const SheetRun &run);

// While a run's pages are written: a progress bar for a long run (shown
// only on a terminal), and Ctrl+C or SIGTERM stopping the writing at the next
// page (see InterruptGuard).
class SheetRunProgress
{
public:
    SheetRunProgress(const QString &label, const SheetRun &run);

    // What writePdf is told; `failed` may say the output broke down.
    OutputControl control(std::function<bool()> failed = {});

private:
    InterruptGuard m_guard;
    std::optional<ProgressBar> m_bar;
};

} // namespace zarneko
