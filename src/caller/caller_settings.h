// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/auto_caller.h"

#include <QString>

namespace zarneko {

// What the caller remembers from one night to the next: how numbers are
// read aloud and the pace of automatic calling. Nothing about a game.
struct RoomSettings
{
    static constexpr int kSlowestSpeech = 80; // words a minute
    static constexpr int kFastestSpeech = 260;

    bool speech = true;
    bool chime = true;
    int speechRate = 140;
    int pace = AutoCaller::kUsual; // seconds between automatic calls

    friend bool operator==(const RoomSettings &, const RoomSettings &) = default;
};

// The caller's own settings file, in its own folder of the user's
// configuration (~/.config/zarneko-cekilis/ayarlar.conf). The card maker keeps
// writing nothing: its settings lead nowhere, and this file is named here
// rather than through the application's user settings.
class CallerSettings
{
public:
    explicit CallerSettings(QString path);
    static CallerSettings standard();

    const QString &path() const { return m_path; }
    // Values out of range or missing read as the usual ones.
    RoomSettings load() const;
    // False when the file could not be written.
    bool save(const RoomSettings &settings) const;

private:
    QString m_path;
};

} // namespace zarneko
