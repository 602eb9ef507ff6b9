// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <cstdint>

namespace zarneko {

// A progress line on standard error for long work, redrawn in place when the
// percentage changes. Shown only when standard error is a terminal, so
// scripts and logs never see it.
class ProgressBar
{
public:
    ProgressBar(const QString &label, std::int64_t total);
    ~ProgressBar(); // ends the line
    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;

    void setDone(std::int64_t done)
    {
        if (m_shown && done * 100 / m_total != m_percent)
            draw(done);
    }

private:
    void draw(std::int64_t done);

    QString m_label;
    std::int64_t m_total;
    std::int64_t m_percent = -1;
    bool m_shown;
};

} // namespace zarneko
