// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/voice.h"

#include <QPointer>
#include <QProcess>
#include <QStringList>

namespace zarneko {

// The Turkish voice of espeak-ng, played with sox's "play", each a program
// started for the words of one call: the words are synthesised into sound
// (espeak-ng --stdout) that flows into the player; the chime is made by the
// player itself from two plucked notes, so no recorded sound is needed. A
// program that is missing, or a player that finds no sound device, fails.
class ProcessVoice : public Voice
{
    Q_OBJECT
public:
    explicit ProcessVoice(QObject *parent = nullptr);
    ~ProcessVoice() override;

    void speak(const QString &text, int rate, bool chime) override;
    QString unavailable() const override;

    // The synthesiser's arguments: `text` at `rate` words a minute, as WAV
    // on its standard output.
    static QStringList speechArguments(const QString &text, int rate);
    // The chime is made of nothing (sox's null input) by effects.
    static QStringList chimeInput();
    static QStringList chimeEffects();
    static const QString kSynthesiser;
    static const QString kPlayer;

private:
    // A process of this utterance, watched for failure; not yet started.
    QProcess *newProcess(const QString &program);
    void startWords();
    void stopAll();
    void finishedOne(QProcess *process, int exitCode, QProcess::ExitStatus status);

    QString m_text;
    int m_rate = 0;
    QList<QPointer<QProcess>> m_running;
};

} // namespace zarneko
