// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/progress_bar.h"

#include "cli/console.h"

#include <algorithm>

namespace zarneko {

namespace {

constexpr int kBarWidth = 30;

} // namespace

// The total is raised to at least 1 so later divisions never divide by zero. Whether the bar is
// shown is fixed here, and setDone(0) draws 0% at once because m_percent starts at -1.
ProgressBar::ProgressBar(const QString &label, std::int64_t total)
    : m_label(label)
    , m_total(std::max<std::int64_t>(total, 1))
    , m_shown(errorIsTerminal())
{
    setDone(0);
}

ProgressBar::~ProgressBar()
{
    // The line is ended only when something was drawn, so the next output starts on a fresh line.
    if (m_shown && m_percent >= 0)
        printError(u"\n");
}

void ProgressBar::draw(std::int64_t done)
{
    // For example, 25 of 50 done gives 50% and 15 of the 30 marks filled. The clamp keeps a done
    // value above the total or below zero within 0 to 100.
    m_percent = std::clamp<std::int64_t>(done * 100 / m_total, 0, 100);
    const int filled = int(m_percent * kBarWidth / 100);
    // Turkish writes the percent sign first: %45.
    printError(QStringLiteral("\r%1 [%2%3] %%4")
                   .arg(m_label, QString(filled, u'#'), QString(kBarWidth - filled, u'.'))
                   .arg(m_percent));
}

} // namespace zarneko
