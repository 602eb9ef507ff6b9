// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>
#include <QString>

namespace zarneko {

// What reads the calls aloud. speak() starts and returns at once: nothing
// waits for the sound, and whatever is still being said gives way to the
// new text. A voice that cannot speak says why through failed().
class Voice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // `rate` in words a minute; `chime`: a short chime before the words.
    virtual void speak(const QString &text, int rate, bool chime) = 0;
    // Why the voice cannot speak at all (a program not installed), or "".
    virtual QString unavailable() const = 0;

signals:
    void failed(const QString &why);
};

} // namespace zarneko
