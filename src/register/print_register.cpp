// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "register/print_register.h"

#include "base/program_error.h"
#include "register/register_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

namespace zarneko {

namespace {

// Marks the file as this program's register ("ZKRG"), and the version of its
// tables.
constexpr int kApplicationId = 0x5A4B5247;
// An existing register must carry exactly this user_version. A larger value is reported as written
// by a newer program, and any other nonzero value counts as damage.
constexpr int kSchemaVersion = 1;
// Another program's write takes milliseconds; this long a wait means trouble.
constexpr int kBusyMilliseconds = 10'000;

// SQLite's primary result codes that mean the file is no sound database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// These codes only choose the wording in SqlFailure::reason. None of them marks a file as damaged.
constexpr int kSqliteFull = 13;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqlitePermission = 3;

// last_card is stored alongside first_card and sets so that range queries can compare columns
// directly. The trigger text is plain ASCII, which is why fromLatin1 reads it.
const char *const kCreateTable = R"(
CREATE TABLE entries (
  id INTEGER PRIMARY KEY,
  printed_at INTEGER NOT NULL,
  first_card INTEGER NOT NULL,
  sets INTEGER NOT NULL,
  fixed_series INTEGER NOT NULL,
  state_before INTEGER NOT NULL,
  seedings TEXT NOT NULL,
  output TEXT NOT NULL,
  target TEXT NOT NULL,
  source TEXT NOT NULL,
  last_card INTEGER NOT NULL
))";
// Serves fixedSeriesPrinted and furthestFixedSeries, which filter on fixed_series and compare or
// sort by last_card.
const char *const kCreateIndex = "CREATE INDEX entries_fixed_series ON entries (fixed_series, last_card)";
// entryOf reads these columns by position 0 to 9, so the order must match it. last_card is not
// read back, because lastCard() is derived from the entry.
const char *const kColumns
    = "id, printed_at, first_card, sets, fixed_series, state_before, seedings, output, target, source";

// A failure of SQLite: damaged files are set aside, the rest is reported.
class SqlFailure
{
public:
    explicit SqlFailure(const QSqlError &error)
        : m_error(error)
    { }
    // Only the low byte is kept, so an extended code maps to its primary code. For example, 267 &
    // 0xFF = 11, the corrupt code. A code text that is not a number gives 0 and falls to the
    // default reason.
    int code() const { return m_error.nativeErrorCode().toInt() & 0xFF; }
    bool damaged() const { return code() == kSqliteCorrupt || code() == kSqliteNotADatabase; }
    QString reason() const
    {
        switch (code()) {
        case kSqliteFull:
            return QStringLiteral("disk dolu");
        case kSqliteBusy:
            return QStringLiteral("başka bir program kaydı uzun süredir kullanıyor");
        case kSqliteReadOnly:
        case kSqliteCantOpen:
        case kSqlitePermission:
            return QStringLiteral("dosya ya da klasörü yazılamıyor");
        default:
            // Codes without a message of their own report the driver's text.
            return m_error.text();
        }
    }

private:
    QSqlError m_error;
};

QSqlQuery run(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    // A failed statement becomes a SqlFailure, which connect and record turn into damage or a
    // ProgramError.
    if (!query.exec(statement))
        throw SqlFailure(query.lastError());
    return query;
}

qint64 single(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query = run(db, statement);
    // The first column of the first row. A statement with no row reads as 0, which checkFile
    // treats the same as a fresh file.
    return query.next() ? query.value(0).toLongLong() : 0;
}

// Qt binds a null string as NULL; the register's texts are never NULL.
QString notNull(const QString &text)
{
    // QStringLiteral("") is empty but not null, so it is bound as an empty text rather than NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

QString seedingsText(const std::vector<ClockSeeding> &seedings)
{
    QStringList words;
    for (const ClockSeeding &seeding : seedings)
        words << QStringLiteral("%1:%2").arg(seeding.beforeCard).arg(seeding.seed);
    return words.join(u' ');
}

// Reverses seedingsText: empty words are skipped. Each word needs a colon, a 64-bit card before it
// and an unsigned 32-bit seed after it. "5" has no colon, so colon is -1 and the word is refused.
std::vector<ClockSeeding> seedingsOf(const QString &text)
{
    std::vector<ClockSeeding> seedings;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = word.indexOf(u':');
        bool cardOk = false;
        bool seedOk = false;
        const ClockSeeding seeding {word.left(colon).toLongLong(&cardOk), word.mid(colon + 1).toUInt(&seedOk)};
        // The check comes after the parse, so a missing colon is caught even though left(-1)
        // returned the whole word.
        if (colon < 0 || !cardOk || !seedOk)
            throw ProgramError("Basılan kartların kaydında okunamayan bir satır var");
        seedings.push_back(seeding);
    }
    return seedings;
}

// The output column holds one of these texts. entryOf reads any text other than "pdf" as the
// printer.
const QString kPrinter = QStringLiteral("printer");
const QString kPdfFile = QStringLiteral("pdf");

RegisterEntry entryOf(const QSqlQuery &query)
{
    RegisterEntry entry;
    entry.id = query.value(0).toLongLong();
    // printed_at is milliseconds since the epoch, read back as UTC.
    entry.when = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC);
    entry.cards.firstCard = query.value(2).toLongLong();
    entry.cards.sets = query.value(3).toLongLong();
    entry.fixedSeries = query.value(4).toLongLong() != 0;
    // state_before holds the 64-bit pattern in a signed column, and this cast restores it. For
    // example, 2^64 - 1 is stored as -1 and comes back unchanged.
    entry.cards.stateBefore = std::uint64_t(query.value(5).toLongLong());
    entry.cards.seedings = seedingsOf(query.value(6).toString());
    entry.output = query.value(7).toString() == kPdfFile ? OutputKind::PdfFile : OutputKind::Printer;
    entry.where = query.value(8).toString();
    entry.source = query.value(9).toString();
    return entry;
}

std::vector<RegisterEntry> entriesOf(QSqlQuery query)
{
    std::vector<RegisterEntry> entries;
    while (query.next())
        entries.push_back(entryOf(query));
    return entries;
}

// A file that is no register of this program: set aside, never written.
struct Damaged
{
    // The text that is passed to setRegisterAside, or put in the open error when the file cannot
    // be set aside.
    QString reason;
};

QString newConnectionName()
{
    // QSqlDatabase keys connections by name. The atomic counter gives each connection a distinct
    // name, even when registers are opened on several threads.
    static std::atomic<int> counter {0};
    return QStringLiteral("zarneko-register-%1").arg(++counter);
}

} // namespace

PrintRegister::PrintRegister(const QString &path, Access access)
    : m_path(path)
    , m_access(access)
{
    // Opening happens in the constructor, so a failure to open surfaces as an exception from it.
    open();
}

PrintRegister::~PrintRegister()
{
    disconnect();
}

QString PrintRegister::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/zarneko/basilan-kartlar.sqlite");
}

void PrintRegister::open()
{
    // Read-only access never creates, changes or sets aside a file. A missing file is simply an
    // empty register, and a damaged one is an error.
    if (m_access == Access::ReadOnly) {
        m_empty = !QFileInfo::exists(m_path);
        if (m_empty)
            return;
        if (const QString damage = registerFileDamage(m_path); !damage.isEmpty())
            throw cannotOpen(damage);
        try {
            connect();
        } catch (const Damaged &damaged) {
            // The connection is removed before throwing, so a failed open leaves no named
            // connection behind.
            disconnect();
            throw cannotOpen(damaged.reason);
        } catch (...) {
            disconnect();
            throw;
        }
        return;
    }
    // Read-write access makes the folder and sets aside a file found damaged before connecting. If
    // connecting finds damage, the file is set aside and a fresh file is tried once.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        throw cannotOpen(QStringLiteral("klasörü oluşturulamadı"));
    if (const QString damage = registerFileDamage(m_path); !damage.isEmpty())
        m_movedAside = setRegisterAside(m_path, damage);
    try {
        connect();
        return;
    } catch (const Damaged &damaged) {
        disconnect();
        m_movedAside = setRegisterAside(m_path, damaged.reason);
    }
    try {
        connect(); // a new file: whatever fails now is no damage of the old one
    } catch (const Damaged &damaged) {
        disconnect();
        throw cannotOpen(damaged.reason);
    }
}

ProgramError PrintRegister::cannotOpen(const QString &reason) const
{
    return ProgramError(
        QStringLiteral("Basılan kartların kaydı (%1) açılamadı: %2").arg(QDir::toNativeSeparators(m_path), reason));
}

void PrintRegister::disconnect()
{
    // Calling this when not connected does nothing, so open and the destructor may both call it.
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    // The handle from database() is a temporary that is gone by this point, so removeDatabase
    // finds the connection unused.
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

void PrintRegister::connect()
{
    m_connection = newConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // An invalid database here means the SQLite driver could not be loaded.
    if (!db.isValid())
        throw cannotOpen(QStringLiteral("SQLite sürücüsü kurulu değil (Debian paketi libqt6sql6-sqlite)"));
    db.setDatabaseName(m_path);
    const bool readOnly = m_access == Access::ReadOnly;
    // For example, read-write access gives "QSQLITE_BUSY_TIMEOUT=10000", and read-only access adds
    // ";QSQLITE_OPEN_READONLY".
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                             .arg(kBusyMilliseconds)
                             .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    try {
        if (!db.open())
            throw SqlFailure(db.lastError());
        // A file of another program is only read, never written: it is
        // looked at before the register's own settings touch it.
        const bool made = checkFile(db);
        if (readOnly) {
            // An empty file, or one with no schema yet, reads as an empty register, so select
            // returns nothing.
            m_empty = !made; // made by a program that has not finished it yet
            return;
        }
        // The journal settings are changed only after checkFile has accepted the file.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        // An entry is on the disk when the output is reported done.
        run(db, QStringLiteral("PRAGMA synchronous=FULL"));
        // An existing register already has its schema.
        if (made)
            return;
        // Two programs may make the register at the same moment: the schema
        // is made under the write lock, by the first of them.
        run(db, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // user_version is read again under the lock. If another program finished the schema
            // first, it is already nonzero and createSchema is skipped.
            if (single(db, QStringLiteral("PRAGMA user_version")) == 0)
                createSchema(db);
            run(db, QStringLiteral("COMMIT"));
        } catch (...) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const SqlFailure &failure) {
        // Only the corrupt and not-a-database codes become Damaged, which open sets aside. Every
        // other failure is reported as a plain open error.
        if (failure.damaged())
            throw Damaged {QStringLiteral("dosya bozuk")};
        throw cannotOpen(failure.reason());
    }
}

bool PrintRegister::checkFile(QSqlDatabase &db)
{
    const qint64 application = single(db, QStringLiteral("PRAGMA application_id"));
    const qint64 version = single(db, QStringLiteral("PRAGMA user_version"));
    if (application == 0 && version == 0) {
        if (single(db, QStringLiteral("SELECT count(*) FROM sqlite_master")) != 0)
            throw Damaged {QStringLiteral("başka bir programın dosyası")};
        return false; // new
    }
    // A nonzero id other than this program's marks a foreign file, which is set aside in
    // read-write use.
    if (application != kApplicationId)
        throw Damaged {QStringLiteral("başka bir programın dosyası")};
    // Sound, only newer than this program: never set aside.
    if (version > kSchemaVersion)
        throw cannotOpen(QStringLiteral("programın daha yeni bir sürümüyle yazılmış; programı güncelleyin"));
    // An older or unknown version, or any problem found by SQLite's quick_check, counts as damage.
    if (version != kSchemaVersion
        || single(db, QStringLiteral("SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'")) != 0)
        throw Damaged {QStringLiteral("dosya bozuk")};
    return true;
}

void PrintRegister::createSchema(QSqlDatabase &db)
{
    // The file is checked again under the write lock: tables without the register's marks belong
    // to something else.
    if (single(db, QStringLiteral("SELECT count(*) FROM sqlite_master")) != 0)
        throw Damaged {QStringLiteral("başka bir programın dosyası")};
    run(db, QString::fromLatin1(kCreateTable));
    run(db, QString::fromLatin1(kCreateIndex));
    // The marks are written last, inside the same transaction as the tables, so they are committed
    // together with them.
    run(db, QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId));
    run(db, QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
}

QSqlDatabase PrintRegister::database() const
{
    // false: the connection that connect opened is only looked up, never opened again.
    return QSqlDatabase::database(m_connection, false);
}

void PrintRegister::record(RegisterEntry &entry)
{
    QSqlDatabase db = database();
    try {
        // BEGIN IMMEDIATE takes the write lock before the insert. Other programs then wait up to
        // the busy timeout rather than failing at once.
        run(db, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO entries (printed_at, first_card, sets, fixed_series, "
                                          "state_before, seedings, output, target, source, last_card) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            insert.addBindValue(entry.when.toMSecsSinceEpoch());
            insert.addBindValue(qint64(entry.cards.firstCard));
            insert.addBindValue(qint64(entry.cards.sets));
            insert.addBindValue(entry.fixedSeries ? 1 : 0);
            // The cast keeps all 64 bits; entryOf reverses it.
            insert.addBindValue(qint64(entry.cards.stateBefore)); // the 64-bit pattern
            insert.addBindValue(notNull(seedingsText(entry.cards.seedings)));
            insert.addBindValue(entry.output == OutputKind::PdfFile ? kPdfFile : kPrinter);
            insert.addBindValue(notNull(entry.where));
            insert.addBindValue(notNull(entry.source));
            insert.addBindValue(qint64(entry.lastCard()));
            if (!insert.exec())
                throw SqlFailure(insert.lastError());
            run(db, QStringLiteral("COMMIT"));
            // The id is set only after the commit succeeds. If the insert fails, entry.id stays as
            // it was.
            entry.id = insert.lastInsertId().toLongLong();
        } catch (...) {
            // The rollback's own result is ignored, so the first failure is the one reported.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const SqlFailure &failure) {
        throw ProgramError(QStringLiteral("Basılan kartların kaydına yazılamadı: %1").arg(failure.reason()));
    }
}

std::vector<RegisterEntry> PrintRegister::select(const QString &where, const QVariantList &values) const
{
    // A read-only register with a missing or unfinished file returns nothing without running any
    // query.
    if (m_empty)
        return {};
    QSqlDatabase db = database();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // where is plain SQL text that is appended to the query. The values are bound to its ? marks
    // in order.
    query.prepare(QStringLiteral("SELECT %1 FROM entries %2").arg(QString::fromLatin1(kColumns), where));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw ProgramError(
            QStringLiteral("Basılan kartların kaydı okunamadı: %1").arg(SqlFailure(query.lastError()).reason()));
    return entriesOf(std::move(query));
}

std::vector<RegisterEntry> PrintRegister::entries() const
{
    return select(QStringLiteral("ORDER BY id"));
}

std::vector<RegisterEntry> PrintRegister::entries(const std::vector<std::int64_t> &ids) const
{
    std::vector<RegisterEntry> found;
    // One query runs per id, in the order given. An unknown id adds nothing, and a repeated id
    // adds its entry again.
    for (std::int64_t id : ids)
        for (RegisterEntry &entry : select(QStringLiteral("WHERE id = ?"), {qint64(id)}))
            found.push_back(std::move(entry));
    return found;
}

std::vector<RegisterEntry> PrintRegister::fixedSeriesPrinted(std::int64_t first, std::int64_t last) const
{
    // Finds fixed-series entries whose card range overlaps first to last. For example, an entry
    // for cards 10 to 19 matches a query for 15 to 30, since 19 >= 15 and 10 <= 30.
    return select(QStringLiteral("WHERE fixed_series = 1 AND last_card >= ? AND first_card <= ? ORDER BY id"),
        {qint64(first), qint64(last)});
}

std::optional<RegisterEntry> PrintRegister::furthestFixedSeries() const
{
    // The highest last card wins, and a tie goes to the most recent entry.
    std::vector<RegisterEntry> found
        = select(QStringLiteral("WHERE fixed_series = 1 ORDER BY last_card DESC, id DESC LIMIT 1"));
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::int64_t PrintRegister::nextCard() const
{
    const std::optional<RegisterEntry> furthest = furthestFixedSeries();
    // For example, a furthest last card of 250 gives 251. An empty register starts at card 1.
    return furthest ? furthest->lastCard() + 1 : 1;
}

} // namespace zarneko
