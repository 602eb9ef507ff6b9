// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zarneko::test {

// A CUPS scheduler of the test's own, set up and run by private_cups.sh:
// a private configuration, socket and spool, and queues whose device is a
// file (out/job.pdf), never the machine's printing service. While it runs,
// this process and the programs it starts print through it (CUPS_SERVER).
class PrivateCups
{
public:
    static const QString kQueue; // "zarneko"

    PrivateCups() = default;
    ~PrivateCups(); // the scheduler ends with the test, however the test ends
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Whether a scheduler is installed to be started.
    static bool installed();
    // Starts the scheduler; false with the reason when it does not come up.
    bool start(QString *failure);

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Runs a CUPS tool (lpadmin, lpstat, ...); true when it succeeded.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr) const;
    // Adds the queue "zarneko"; false with the tool's words when that fails.
    bool addQueue(bool makeDefault, QString *failure);

    QStringList jobsDone() const;
    // Waits until the scheduler has finished one more job; returns its name.
    QString waitForJob(int jobsBefore) const;
    // Pages that reached the printer: the page log has a line for each page.
    int pagesPrinted() const;
    void waitUntilIdle() const;
    // What reached the printer or is left in its queue since it had printed
    // `pagesBefore` pages, once the scheduler is idle; empty for nothing.
    QString printedSince(int pagesBefore) const;

private:
    QTemporaryDir m_dir;
    QProcess m_cupsd;
};

} // namespace zarneko::test
