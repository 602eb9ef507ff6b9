// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/caption_target.h"
#include "card/card_log.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Caption targets that remember what was written, and in which order.
struct RecordingTargets
{
    // Each target keeps its latest caption and appends "name=text" to the shared journal, which
    // keeps the order of writes across every target. The journal pointer must be set before
    // setCaption; the constructor sets it.
    struct Target final : zarneko::CaptionTarget
    {
        std::string name;
        std::vector<std::string> *journal = nullptr;
        std::string text;
        void setCaption(std::string_view caption) override
        {
            text = caption;
            journal->push_back(name + "=" + text);
        }
    };

    std::vector<std::string> journal;
    // Indexed as [slot][place][cell]: four slots, place 0 is the screen and place 1 the sheet,
    // with sixteen cells each.
    Target targets[4][2][16];

    RecordingTargets()
    {
        static const char *const cells[16]
            = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5", "C1", "C2", "C3", "C4", "C5", "No"};
        for (int slot = 0; slot < 4; ++slot)
            for (int place = 0; place < 2; ++place)
                for (int i = 0; i < 16; ++i) {
                    Target &t = targets[slot][place][i];
                    // For example, slot 0, place 1 and cell 15 are named "sheet1:No".
                    t.name = std::string(place == 0 ? "screen" : "sheet") + std::to_string(slot + 1) + ":" + cells[i];
                    t.journal = &journal;
                }
    }

    // The slot is 1-based: slot(1) hands out targets[0], so only 1 to 4 are valid.
    zarneko::SlotTargets slot(int slot)
    {
        zarneko::SlotTargets result;
        for (int i = 0; i < 16; ++i) {
            result.screen[std::size_t(i)] = &targets[slot - 1][0][i];
            result.sheet[std::size_t(i)] = &targets[slot - 1][1][i];
        }
        return result;
    }

    // The sixteen texts of a slot's screen or sheet display, space-separated.
    std::string shown(int slot, bool sheet = false) const
    {
        std::string out;
        // Unwritten cells are empty but still take their place between spaces.
        for (const Target &t : targets[slot - 1][sheet ? 1 : 0])
            out += (out.empty() ? "" : " ") + t.text;
        return out;
    }
};

// A card log that keeps every written cell.
struct RecordingLog final : zarneko::CardLog
{
    // Keyed row first, so the map runs row by row, although writeCell takes the column first.
    std::map<std::pair<int, int>, std::string> cells; // (row, column) -> text
    int writes = 0;
    void writeCell(int column, int row, std::string_view text) override
    {
        cells[{row, column}] = text;
        ++writes;
    }
    // Joins columns 0 to 5 with "|", leaving unwritten cells blank, so a row never written reads
    // "|||||".
    std::string row(int r) const
    {
        std::string out;
        for (int c = 0; c < 6; ++c) {
            auto it = cells.find({r, c});
            out += (c ? "|" : "") + (it == cells.end() ? std::string() : it->second);
        }
        return out;
    }
};
