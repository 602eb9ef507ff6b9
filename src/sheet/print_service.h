// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QIODevice;

namespace zarneko {

// The machine's printing service: its printers and print jobs. No call waits
// longer than a bounded time for the service to answer; one that does not
// answer gives a ProgramError saying so. Calls block: make them off the
// user-interface thread (an output job).
struct PrinterList
{
    QStringList names;
    QString defaultName; // empty: no printer is the default
};

// No printing service at all counts as no printers.
PrinterList installedPrinters();

// A print job open at the printing service. The PDF document written to it
// streams to the printer's queue; the printer starts only once the job is
// finished, so a cancelled job prints nothing.
class PrintJob
{
public:
    // Throws ProgramError when the printer takes no job. Page ranges ("2-3")
    // ask the printer for some pages of the document only.
    PrintJob(const QString &printer, const QString &title, int copies, const QString &pageRanges = QString());
    ~PrintJob(); // cancels the job unless it was finished
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QIODevice &document();
    // True once sending failed; the failure is raised by finish().
    bool failed() const;
    // Ends the document and lets the printer start. Throws ProgramError.
    void finish();
    // Withdraws the job from the printer's queue.
    void cancel();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Test seam: the longest wait for the service's answer (5 s by default).
void setPrintServiceWait(std::chrono::milliseconds wait);

} // namespace zarneko
