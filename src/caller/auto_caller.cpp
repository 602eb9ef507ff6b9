// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/auto_caller.h"

#include "game/input_error.h"
#include "game/typed_numbers.h"

namespace zarneko {

AutoCaller::AutoCaller(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("autoCaller"));
    // A coarse timer may drift by a few percent of the interval, which is slack enough when the
    // pace is whole seconds between calls.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AutoCaller::tick);
    // setPace also sets the timer's interval, so the timer is ready at the usual pace of 8 seconds
    // before any stored setting is applied.
    setPace(kUsual);
}

int AutoCaller::paceFromText(const QString &text)
{
    const QString typed = text.trimmed();
    const std::optional<std::int64_t> seconds = readDigits(typed);
    // Text that readDigits cannot read as a number is refused, and so is any value outside 3 to
    // 60. For example "2", "61" and "8s" all throw, and the message quotes the trimmed text.
    if (!seconds || *seconds < kFastest || *seconds > kSlowest)
        throw InputError(QStringLiteral("Otomatik çekilişin aralığı %1 ile %2 saniye arasında olmalı; \"%3\" olamaz.")
                             .arg(kFastest)
                             .arg(kSlowest)
                             .arg(typed));
    return int(*seconds);
}

void AutoCaller::setPace(int seconds)
{
    // Out-of-range values are clamped rather than refused: 100 becomes 60 and 0 becomes 3. The
    // interval is then set in milliseconds, so a pace of 8 gives 8000.
    m_pace = std::clamp(seconds, kFastest, kSlowest);
    m_timer.setInterval(m_pace * 1000);
}

void AutoCaller::start()
{
    // start and pause emit runningChanged only when the state really changes, so a repeated start
    // or pause sends nothing.
    if (running())
        return;
    m_timer.start();
    emit runningChanged(true);
}

void AutoCaller::pause()
{
    if (!running())
        return;
    m_timer.stop();
    emit runningChanged(false);
}

void AutoCaller::restartCount()
{
    // Starting an active QTimer starts its count again, so the next due comes a whole pace after
    // this call. A paused caller stays paused.
    if (running())
        m_timer.start();
}

void AutoCaller::tick()
{
    // tick is public and can be called while paused; due is emitted only while running.
    if (running())
        emit due();
}

} // namespace zarneko
