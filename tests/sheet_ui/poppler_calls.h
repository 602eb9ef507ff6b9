// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QSet>

#include <cstdint>

class QThread;

namespace zarneko::test::poppler {

// What the program asked of Poppler since the last reset(), seen by stand-ins
// for two of its functions that this test program defines (so the program's
// calls reach them first) and that hand each call on to Poppler's own.
void reset();
// The threads that asked a document for its number of pages.
QSet<QThread *> pageCountThreads();
// The most pixels one drawing of a page was asked for. A drawing of more
// than a gigabyte is refused (a null image), so a test that catches one does
// not spend its time and memory.
std::int64_t mostPixelsDrawn();

} // namespace zarneko::test::poppler
