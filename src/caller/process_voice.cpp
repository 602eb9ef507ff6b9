// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/process_voice.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace zarneko {

const QString ProcessVoice::kSynthesiser = QStringLiteral("espeak-ng");
const QString ProcessVoice::kPlayer = QStringLiteral("play");

namespace {

QString packageOf(const QString &program)
{
    // "play" comes with the sox package; for espeak-ng the program and package share a name.
    return program == ProcessVoice::kPlayer ? QStringLiteral("sox") : program;
}

} // namespace

ProcessVoice::ProcessVoice(QObject *parent)
    : Voice(parent)
{ }

ProcessVoice::~ProcessVoice()
{
    // At the end the sound stops at once, and nothing is left running.
    m_running.clear();
    // Each child's signals are cut first, so its end triggers neither a failure report nor the
    // next step; a running one is killed and waited for up to a second.
    for (QProcess *process : findChildren<QProcess *>()) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

QStringList ProcessVoice::speechArguments(const QString &text, int rate)
{
    // The "--" ends the options, so a text starting with '-' is spoken and not read as an option.
    return {QStringLiteral("-v"), QStringLiteral("tr"), QStringLiteral("-s"), QString::number(rate),
        QStringLiteral("--stdout"), QStringLiteral("--"), text};
}

QStringList ProcessVoice::chimeInput()
{
    // Nothing, at a rate the plucked notes take, one channel.
    return {
        QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-n")};
}

// The ":" starts a second effects chain that sox plays after the first: 0.3 s of E6, then 0.6 s of
// C6, each fading out over most of its length.
QStringList ProcessVoice::chimeEffects()
{
    // Two plucked notes, high then low, each fading out: "ding-dong".
    return {QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("pluck"), QStringLiteral("E6"),
        QStringLiteral("fade"), QStringLiteral("0"), QStringLiteral("0.3"), QStringLiteral("0.25"), QStringLiteral(":"),
        QStringLiteral("synth"), QStringLiteral("0.6"), QStringLiteral("pluck"), QStringLiteral("C6"),
        QStringLiteral("fade"), QStringLiteral("0"), QStringLiteral("0.6"), QStringLiteral("0.5")};
}

QString ProcessVoice::unavailable() const
{
    // Checked in this order, so only the first missing program is named.
    for (const QString &program : {kSynthesiser, kPlayer})
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QStringLiteral("\"%1\" programı kurulu değil (Debian paketi %2)").arg(program, packageOf(program));
    return {};
}

void ProcessVoice::speak(const QString &text, int rate, bool chime)
{
    // A new call cuts off whatever is still being said or chimed.
    stopAll();
    m_text = text;
    m_rate = rate;
    if (!chime) {
        startWords();
        return;
    }
    QProcess *bell = newProcess(kPlayer);
    bell->setStandardOutputFile(QProcess::nullDevice());
    // Runs after finishedOne, which returns for the chime. A failed chime was already stopped
    // there, so it is no longer in m_running and the words are not started.
    connect(bell, &QProcess::finished, this, [this, bell](int exitCode, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && exitCode == 0 && m_running.contains(bell)) {
            m_running.removeAll(bell);
            bell->deleteLater();
            startWords();
        }
    });
    bell->start(kPlayer, QStringList {QStringLiteral("-q")} + chimeInput() + chimeEffects());
}

void ProcessVoice::startWords()
{
    QProcess *player = newProcess(kPlayer);
    player->setStandardOutputFile(QProcess::nullDevice());
    QProcess *synthesiser = newProcess(kSynthesiser);
    synthesiser->setStandardOutputProcess(player);
    // "-t wav -" makes the player read WAV from its standard input, fed by the synthesiser through
    // the pipe set up just before.
    player->start(kPlayer, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("wav"), QStringLiteral("-")});
    synthesiser->start(kSynthesiser, speechArguments(m_text, m_rate));
}

QProcess *ProcessVoice::newProcess(const QString &program)
{
    auto *process = new QProcess(this);
    m_running << process;
    connect(process, &QProcess::errorOccurred, this, [this, process, program](QProcess::ProcessError error) {
        // Only a failure to start is reported here; crashes and error exits come through
        // finishedOne. A process already stopped is no longer in m_running and is ignored.
        if (error == QProcess::FailedToStart && m_running.contains(process)) {
            stopAll();
            emit failed(
                QStringLiteral("\"%1\" programı başlatılamadı (Debian paketi %2)").arg(program, packageOf(program)));
        }
    });
    connect(process, &QProcess::finished, this,
        [this, process](int exitCode, QProcess::ExitStatus status) { finishedOne(process, exitCode, status); });
    return process;
}

void ProcessVoice::finishedOne(QProcess *process, int exitCode, QProcess::ExitStatus status)
{
    if (!m_running.contains(process))
        return;
    if (status != QProcess::NormalExit || exitCode != 0) {
        // When the program wrote nothing, the split still gives one empty line, so last() below is
        // valid and the exit-code message is used.
        const QList<QByteArray> said = process->readAllStandardError().trimmed().split('\n');
        const QString program = process->program();
        stopAll();
        // "/usr/bin/play FAIL sox: Sorry, ...": the program's own words.
        static const QRegularExpression who(QStringLiteral("^.*FAIL \\S+:\\s*"));
        const QString why = QString::fromLocal8Bit(said.last()).trimmed().remove(who);
        emit failed(why.isEmpty()
                ? QStringLiteral("\"%1\" programı hatayla bitti (çıkış kodu %2)").arg(program).arg(exitCode)
                : QStringLiteral("\"%1\": %2").arg(program, why));
        return;
    }
    // Only the end of the player of the words ends the utterance: the synthesiser ends before its
    // sound is played out, and the chime's player carries "synth" among its arguments.
    if (process->program() != kPlayer || process->arguments().contains(QStringLiteral("synth")))
        return; // the chime goes on to the words; the synthesiser's sound is still playing
    stopAll();
}

void ProcessVoice::stopAll()
{
    // The list is emptied before the loop, so any handler reached meanwhile finds nothing of this
    // utterance in it.
    const QList<QPointer<QProcess>> running = std::exchange(m_running, {});
    for (const QPointer<QProcess> &process : running) {
        if (!process)
            continue;
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning) {
            process->deleteLater();
            continue;
        }
        // A killed process is deleted only once it has finished, so that QProcess is not destroyed
        // while still running.
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->kill();
    }
}

} // namespace zarneko
