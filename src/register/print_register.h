// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "register/register_entry.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

class QSqlDatabase;

namespace zarneko {

class ProgramError;

// The register of printed cards: one SQLite database, shared by the card
// maker, the companion and the caller, each of which may write while another
// does. Every entry is written in one transaction, so it is there whole or
// not at all; a writer waits for another's transaction to end instead of
// losing its entry. Used on the thread that opened it; failures are
// ProgramErrors in the operator's words.
class PrintRegister
{
public:
    // Opens the register at `path`, making it (and its folder) when there is
    // none. A file that is no register of this program (damaged, cut short,
    // another program's) is set aside under a dated name and a new register
    // is started; movedAside() then says so. A register of a newer version
    // of the program is left alone, and opening fails.
    //
    // Read only (the caller's way: it lists, never records), nothing is made
    // or set aside: a missing register has no entries, and one that cannot
    // be read fails to open with the reason.
    enum class Access { ReadWrite, ReadOnly };
    explicit PrintRegister(const QString &path = defaultPath(), Access access = Access::ReadWrite);
    ~PrintRegister();
    PrintRegister(const PrintRegister &) = delete;
    PrintRegister &operator=(const PrintRegister &) = delete;

    // $XDG_DATA_HOME/zarneko/basilan-kartlar.sqlite
    static QString defaultPath();

    const QString &path() const { return m_path; }
    // The operator's words for a file set aside while opening; empty if none.
    const QString &movedAside() const { return m_movedAside; }

    // Writes one entry; gives it its id.
    void record(RegisterEntry &entry);

    // Every entry, oldest first.
    std::vector<RegisterEntry> entries() const;
    // Entries by id, in the order asked; an id not there is left out.
    std::vector<RegisterEntry> entries(const std::vector<std::int64_t> &ids) const;
    // Entries of the fixed series that hold any of the cards first..last,
    // oldest first.
    std::vector<RegisterEntry> fixedSeriesPrinted(std::int64_t first, std::int64_t last) const;
    // The entry of the fixed series that reaches the highest card number.
    std::optional<RegisterEntry> furthestFixedSeries() const;
    // The first card after every card of the fixed series recorded; 1 when
    // there is none.
    std::int64_t nextCard() const;

private:
    void open();
    void connect();
    void disconnect();
    // True for a register already made.
    bool checkFile(QSqlDatabase &db);
    void createSchema(QSqlDatabase &db);
    QSqlDatabase database() const;
    ProgramError cannotOpen(const QString &reason) const;
    std::vector<RegisterEntry> select(const QString &where, const QVariantList &values = {}) const;

    QString m_path;
    Access m_access;
    QString m_connection;
    bool m_empty = false; // read only: no register there yet
    QString m_movedAside;
};

} // namespace zarneko
