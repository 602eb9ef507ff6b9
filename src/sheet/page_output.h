// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QIODevice;

namespace zarneko {

class PageSource;

// How a long output reports its way through the pages and learns that it is
// to stop. Both may be left empty.
struct OutputControl
{
    std::function<void(int pagesDone)> pageDone;
    std::function<bool()> cancelled;
};

// Writes the pages into a PDF document on `device`, composing one page at a
// time. Each page keeps its own paper size, in the given orientation; an
// upright page written in landscape is turned a quarter to the left.
// Returns false when cancelled; the document is then incomplete.
bool writePdf(QIODevice &device, const PageSource &pages, const OutputControl &control = {},
    QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Saves the pages as a PDF file: written to a temporary file beside it and
// renamed when complete, so a failure or a cancel leaves an earlier file of
// that name as it was (a device or a named pipe is written directly). Returns
// false when cancelled; throws ProgramError when the file cannot be written.
bool savePdf(const QString &path, const PageSource &pages, const OutputControl &control = {});

// Saves bytes as a file the same way (a PDF document shown as it was read).
void saveFileBytes(const QString &path, const QByteArray &bytes);

} // namespace zarneko
