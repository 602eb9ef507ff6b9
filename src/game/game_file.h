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

// The saved game as bytes: a text of lines, UTF-8, each ended by a line
// feed:
//   zarneko-cekilis game
//   version 2            (3 when runs off the fixed series are in play)
//   cards 1-400, 801-1200                        (the fixed series' ranges)
//   run 1201 25 <state> <beforeCard:seed,... or -> <name>   (version 3: each run)
//   calls 17 5 90
//   playing-on no        ("yes": the organiser played on after the last call's full card)
//   sha256 <SHA-256 of all the lines above, 64 lower-case hex digits>
// A run line holds all it takes to make its cards again: the game goes on
// without the register of printed cards. Version 1 had no "playing-on" line.
QByteArray encodeGame(const GameRecord &record);

// Reads bytes written by encodeGame, of any of its versions. Throws ProgramError
// with a Turkish reason for anything else: another kind of file, a newer
// version, a file cut short or changed, a game that could not have been
// played.
GameRecord decodeGame(const QByteArray &bytes);

// The one saved game in the user's data folder. Written after every call,
// through a temporary file renamed over the old one, so a crash or a power
// cut leaves either the old or the new game whole.
class GameFile
{
public:
    // `spareLockFolder`: where the claim goes when the save file's folder
    // takes none; empty for nowhere else.
    explicit GameFile(QString path, QString spareLockFolder = QString());
    // "oyun.zcek" in the program's folder of the user's data (XDG), the
    // spare claim in the user's runtime folder.
    static GameFile standard();

    const QString &path() const { return m_path; }

    // Throws ProgramError when the game could not be written. Whatever else
    // stands under the file's name (a link, a named pipe) is replaced by a
    // regular file, never written through.
    void save(const GameRecord &record);

    // Claims the saved game for as long as the returned lock lives, so that
    // a second caller window cannot write its game over this one's. Throws
    // ProgramError while another running program holds it; the claim of a
    // program that ended without letting go (a crash, a power cut) is taken
    // over. Where the save file's folder takes no claim (no write rights),
    // the spare folder holds it; where neither does, returns none.
    std::unique_ptr<QLockFile> claim() const;

    // What start-up finds: nothing, a game to offer, or a problem. Only a
    // regular file is read, and only up to a size no game reaches. A file
    // that cannot be read as a game (a named pipe or a device under its name
    // too) is moved aside, never overwritten, and the problem says where it
    // went.
    struct Found
    {
        std::optional<GameRecord> game;
        QString problem;
    };
    Found open();

private:
    QString moveAside(const QString &reason);

    QString m_path;
    QString m_spareLockFolder;
};

} // namespace zarneko
