// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "game/game_state.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace zarneko {

// The saved game as bytes: a text of five lines, UTF-8, each ended by a line
// feed:
//   zarneko-cekilis game
//   version 1
//   cards 1-400, 801-1200
//   calls 17 5 90
//   sha256 <SHA-256 of all the lines above, 64 lower-case hex digits>
QByteArray encodeGame(const GameRecord &record);

// Reads bytes written by encodeGame. Throws ProgramError with a Turkish
// reason for anything else: another kind of file, a newer version, a file cut
// short or changed, a game that could not have been played.
GameRecord decodeGame(const QByteArray &bytes);

// The one saved game in the user's data folder. Written after every call,
// through a temporary file renamed over the old one, so a crash or a power
// cut leaves either the old or the new game whole.
class GameFile
{
public:
    explicit GameFile(QString path);
    // "oyun.zcek" in the program's folder of the user's data (XDG).
    static QString standardPath();

    const QString &path() const { return m_path; }

    // Throws ProgramError when the game could not be written.
    void save(const GameRecord &record);

    // Claims the saved game for as long as the returned lock lives, so that
    // a second caller window cannot write its game over this one's. Throws
    // ProgramError while another running program holds it; the claim of a
    // program that ended without letting go (a crash, a power cut) is taken
    // over. Where no claim can be made at all (a folder without write
    // rights), returns none: saving says what is wrong.
    std::unique_ptr<QLockFile> claim() const;

    // What start-up finds: nothing, a game to offer, or a problem. A file
    // that cannot be read as a game is moved aside, never overwritten, and
    // the problem says where it went.
    struct Found
    {
        std::optional<GameRecord> game;
        QString problem;
    };
    Found open();

private:
    QString moveAside(const QString &reason);

    QString m_path;
};

} // namespace zarneko
