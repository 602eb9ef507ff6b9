// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The printing service through CUPS's own interface, so that every wait is
// bounded, a job can be withdrawn and a printer that fails mid-job is noticed.
#include "sheet/print_service.h"

#include "base/program_error.h"
#include "sheet/cups_library.h"
#include "sheet/sheet_template.h"

#include <QIODevice>

#include <atomic>
#include <cerrno>

namespace zarneko {

namespace {

std::atomic<int> s_waitMs {5'000};
// Data is handed to the service in pieces of this size.
constexpr qint64 kChunkBytes = 64 * 1024;

// Every call is made over a connection, which is opened only once the library
// is loaded.
const CupsLibrary &cups()
{
    return *cupsLibrary();
}

ProgramError notAnswering()
{
    return ProgramError(QStringLiteral("Yazdırma hizmeti %1 saniye içinde yanıt vermedi").arg((s_waitMs + 999) / 1000));
}

// The service's last failure in the operator's words. The service speaks
// English only (Debian's CUPS has no Turkish texts): its own words are given
// only where no plainer reason is known.
QString lastFailure()
{
    switch (cups().cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("yazıcı artık yok");
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return QStringLiteral("yazıcı iş kabul etmiyor");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("bu yazıcıya yazdırma izniniz yok");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
        return QStringLiteral("yazdırma hizmeti şu an işi alamıyor");
    case IPP_STATUS_ERROR_DEVICE:
        return QStringLiteral("yazıcı bir arıza bildiriyor");
    default:
        return QStringLiteral("yazdırma hizmeti işi almadı (%1)").arg(QString::fromUtf8(cups().cupsLastErrorString()));
    }
}

ProgramError jobFailed(const QString &printer, const QString &reason)
{
    return ProgramError(QStringLiteral("\"%1\" yazıcısına yazdırılamadı: %2").arg(printer, reason));
}

// One connection to the service; every wait on it is bounded.
class Connection
{
public:
    // A null connection: there is no service to be reached.
    static std::unique_ptr<Connection> open()
    {
        if (!cupsLibrary())
            return nullptr;
        auto connection = std::unique_ptr<Connection>(new Connection);
        int cancel = 0;
        errno = 0;
        connection->m_http = cups().httpConnect2(
            cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, s_waitMs, &cancel);
        if (!connection->m_http) {
            if (errno == ETIMEDOUT)
                throw notAnswering();
            return nullptr;
        }
        cups().httpSetTimeout(connection->m_http, s_waitMs / 1000.0, &Connection::giveUp, connection.get());
        return connection;
    }
    ~Connection()
    {
        if (m_http)
            cups().httpClose(m_http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return m_http; }
    // Raises the service's silence as a failure.
    void checkAnswered() const
    {
        if (m_timedOut)
            throw notAnswering();
    }

private:
    Connection() = default;
    static int giveUp(http_t *, void *self)
    {
        static_cast<Connection *>(self)->m_timedOut = true;
        return 0;
    }

    http_t *m_http = nullptr;
    bool m_timedOut = false;
};

} // namespace

PrinterList installedPrinters()
{
    PrinterList list;
    const std::unique_ptr<Connection> connection = Connection::open();
    if (!connection)
        return list;
    // One short question first: a service that does not answer it is given
    // up on at once, rather than after each of the several questions below.
    cups().ippDelete(cups().cupsDoRequest(connection->http(), cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    connection->checkAnswered();
    cups_dest_t *dests = nullptr;
    const int count = cups().cupsGetDests2(connection->http(), &dests);
    connection->checkAnswered();
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(dests[i].name);
        if (!list.names.contains(name))
            list.names.append(name);
        if (dests[i].is_default)
            list.defaultName = name;
    }
    cups().cupsFreeDests(count, dests);
    return list;
}

// The job's document: PDF bytes gathered into pieces and sent on as they come.
class JobDocument final : public QIODevice
{
public:
    explicit JobDocument(Connection &connection)
        : m_connection(&connection)
    { }
    // The connection is gone: nothing more is sent.
    void detach()
    {
        m_connection = nullptr;
        fail(QStringLiteral("iş geri çekildi"));
    }

    bool failed() const { return !m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }
    void fail(const QString &reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason;
    }
    bool flushPending()
    {
        if (!m_pending.isEmpty() && !failed()) {
            if (cups().cupsWriteRequestData(m_connection->http(), m_pending.constData(), size_t(m_pending.size()))
                != HTTP_STATUS_CONTINUE)
                fail(lastFailure());
        }
        m_pending.clear();
        return !failed();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (failed())
            return -1;
        m_pending.append(data, size);
        if (m_pending.size() >= kChunkBytes && !flushPending())
            return -1;
        return size;
    }

private:
    Connection *m_connection;
    QByteArray m_pending;
    QString m_failure;
};

struct PrintJob::State
{
    QString printer;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<JobDocument> document;
    int jobId = 0;
    bool over = false;
};

PrintJob::PrintJob(const QString &printer, const QString &title, int copies, const QString &pageRanges)
    : m_state(std::make_unique<State>())
{
    m_state->printer = printer;
    m_state->connection = Connection::open();
    if (!m_state->connection)
        throw jobFailed(printer, QStringLiteral("yazdırma hizmetine ulaşılamıyor"));
    m_state->document = std::make_unique<JobDocument>(*m_state->connection);
    http_t *http = m_state->connection->http();
    const QByteArray name = printer.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t *options = nullptr;
    int optionCount = 0;
    optionCount = cups().cupsAddOption("copies", QByteArray::number(copies).constData(), optionCount, &options);
    if (!pageRanges.isEmpty())
        optionCount = cups().cupsAddOption("page-ranges", pageRanges.toUtf8().constData(), optionCount, &options);
    // Paper and sides as the report's settings say.
    const QByteArray media = QPageSize(kReportSettings.paperSize).key().toUtf8();
    optionCount = cups().cupsAddOption("media", media.constData(), optionCount, &options);
    optionCount = cups().cupsAddOption(
        "sides", kReportSettings.duplex ? "two-sided-long-edge" : "one-sided", optionCount, &options);
    m_state->jobId = cups().cupsCreateJob(http, name.constData(), jobTitle.constData(), optionCount, options);
    cups().cupsFreeOptions(optionCount, options);
    try {
        m_state->connection->checkAnswered();
        if (m_state->jobId == 0)
            throw jobFailed(printer, lastFailure());
        if (cups().cupsStartDocument(http, name.constData(), m_state->jobId, jobTitle.constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE) {
            m_state->connection->checkAnswered();
            throw jobFailed(printer, lastFailure());
        }
    } catch (...) {
        cancel();
        throw;
    }
    m_state->document->open(QIODevice::WriteOnly);
}

PrintJob::~PrintJob()
{
    if (!m_state->over)
        cancel();
}

QIODevice &PrintJob::document()
{
    return *m_state->document;
}

bool PrintJob::failed() const
{
    return m_state->document->failed();
}

void PrintJob::finish()
{
    JobDocument &document = *m_state->document;
    document.flushPending();
    if (!document.failed()) {
        const ipp_status_t status
            = cups().cupsFinishDocument(m_state->connection->http(), m_state->printer.toUtf8().constData());
        if (status > IPP_STATUS_OK_CONFLICTING)
            document.fail(lastFailure());
    }
    if (m_state->connection)
        m_state->connection->checkAnswered();
    if (document.failed()) {
        const QString reason = document.failure();
        cancel();
        throw jobFailed(m_state->printer, reason);
    }
    m_state->over = true;
}

void PrintJob::cancel()
{
    m_state->over = true;
    if (m_state->jobId == 0)
        return;
    // The job's own connection is in the middle of sending the document:
    // drop it and withdraw the job over a new one.
    if (m_state->document)
        m_state->document->detach();
    m_state->connection.reset();
    try {
        if (const std::unique_ptr<Connection> connection = Connection::open())
            cups().cupsCancelJob2(connection->http(), m_state->printer.toUtf8().constData(), m_state->jobId, 0);
    } catch (const ProgramError &) {
        // The service does not answer: the unfinished job never prints.
    }
}

void setPrintServiceWait(std::chrono::milliseconds wait)
{
    s_waitMs = int(wait.count());
}

} // namespace zarneko
