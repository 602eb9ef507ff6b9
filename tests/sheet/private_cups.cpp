// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "private_cups.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace zarneko::test {

namespace {

// cupsd and lpadmin are looked for only in these folders, not along PATH, which often leaves out
// the sbin folders.
const QStringList kSbin {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")};
} // namespace

const QString PrivateCups::kQueue = QStringLiteral("zarneko");

// terminate() sends the scheduler SIGTERM. Waiting keeps the QProcess from being destroyed while
// its child still runs.
PrivateCups::~PrivateCups()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        m_cupsd.waitForFinished();
    }
}

// Both programs are needed: cupsd to run the scheduler and lpadmin to make its queues.
bool PrivateCups::installed()
{
    return !QStandardPaths::findExecutable(QStringLiteral("cupsd"), kSbin).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("lpadmin"), kSbin).isEmpty();
}

// The failure text is set before each early return so the caller always has a reason. An invalid
// m_dir means the temporary folder could not be created.
bool PrivateCups::start(QString *failure)
{
    *failure = QStringLiteral("the private scheduler's folder could not be made");
    if (!m_dir.isValid())
        return false;

    // Nothing of the machine's own printing reaches the test.
    qputenv("CUPS_SERVER", QFile::encodeName(path("cups.sock")));
    // HOME moves into the private folder so per-user CUPS settings under the real home are not
    // read. Unsetting PRINTER and LPDEST stops a destination from the environment from steering
    // jobs away from the private queue.
    qputenv("HOME", QFile::encodeName(path("home")));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");

    // Merged channels let the single readAll() below collect both the script's output and its
    // errors as the failure text.
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler ends with the test, however the test ends.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start(QStringLiteral("bash"), {QStringLiteral(ZARNEKO_PRIVATE_CUPS), m_dir.path()});
    if (!m_cupsd.waitForStarted()) {
        *failure = QStringLiteral("the private scheduler did not start");
        return false;
    }
    bool ready = false;
    // The scheduler gets up to 200 × 100 ms, about 20 s, to come up. It counts as up once its
    // socket exists and `lpstat -r` succeeds through it. The loop also stops as soon as the script
    // has exited.
    for (int attempt = 0; attempt < 200 && !ready && m_cupsd.state() == QProcess::Running; ++attempt) {
        ready = QFile::exists(path("cups.sock")) && run("lpstat", {"-r"});
        if (!ready)
            QThread::msleep(100);
    }
    *failure = QString::fromLocal8Bit(m_cupsd.readAll());
    return ready;
}

// There is no timeout on waiting. The tool's standard output is followed by its standard error in
// `output`, and success means a normal exit with code 0.
bool PrivateCups::run(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrivateCups::addQueue(bool makeDefault, QString *failure)
{
    // `-E` enables the queue and lets it accept jobs. The device is a file URI into the private
    // folder, so printed pages end up in out/job.pdf. On failure, lpadmin's own words land in
    // `failure`.
    if (!run(
            "lpadmin", {"-p", kQueue, "-E", "-v", "file://" + path("out/job.pdf"), "-P", path("zarneko.ppd")}, failure))
        return false;
    return !makeDefault || run("lpadmin", {"-d", kQueue}, failure);
}

// Gives one line per completed job on the queue. When lpstat fails or prints nothing, the list is
// empty.
QStringList PrivateCups::jobsDone() const
{
    QString output;
    run("lpstat", {"-W", "completed", "-o", kQueue}, &output);
    return output.split('\n', Qt::SkipEmptyParts);
}

// Polls for up to 300 × 100 ms, about 30 s. Without a new job the result is empty. Otherwise the
// job's title, which CUPS hands its filters as argv[3], is cut from the last such entry in the
// error log. The 9 is the length of `argv[3]="`, and "?" is returned when no entry exists.
QString PrivateCups::waitForJob(int jobsBefore) const
{
    for (int attempt = 0; attempt < 300 && jobsDone().size() <= jobsBefore; ++attempt)
        QThread::msleep(100);
    if (jobsDone().size() <= jobsBefore)
        return QString();
    QFile log(path("log/error_log"));
    log.open(QIODevice::ReadOnly);
    const QByteArray text = log.readAll();
    const qsizetype at = text.lastIndexOf("argv[3]=\"");
    return at < 0 ? QStringLiteral("?") : QString::fromUtf8(text.mid(at + 9, text.indexOf('"', at + 9) - at - 9));
}

// Without a page log, nothing has printed yet, so the count is 0.
int PrivateCups::pagesPrinted() const
{
    QFile log(path("log/page_log"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(log.readAll().count('\n'));
}

// `active` starts non-empty so the loop runs at least once. It polls for up to 10 s, until `lpstat
// -o` lists no pending jobs on any queue.
void PrivateCups::waitUntilIdle() const
{
    QString active = QStringLiteral("?");
    for (int attempt = 0; attempt < 100 && !active.trimmed().isEmpty(); ++attempt) {
        run("lpstat", {"-o"}, &active);
        if (!active.trimmed().isEmpty())
            QThread::msleep(100);
    }
}

// Three signs are each reported as text joined with "; ": extra lines in the page log, an existing
// printer file, and jobs still queued. An empty result means none of them appeared.
QString PrivateCups::printedSince(int pagesBefore) const
{
    waitUntilIdle();
    QThread::msleep(300); // give a job that should not print a moment to do so
    QStringList printed;
    if (pagesPrinted() != pagesBefore)
        printed << QStringLiteral("%1 pages printed").arg(pagesPrinted() - pagesBefore);
    if (QFile::exists(path("out/job.pdf")))
        printed << QStringLiteral("the printer's file was written");
    QString active;
    run("lpstat", {"-o", kQueue}, &active);
    if (!active.trimmed().isEmpty())
        printed << QStringLiteral("jobs left: ") + active.trimmed();
    return printed.join(QStringLiteral("; "));
}

} // namespace zarneko::test
