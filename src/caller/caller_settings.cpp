// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/caller_settings.h"

#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace zarneko {

namespace {

// Keys of the INI file. The part before the slash becomes a section, so reading aloud and
// automatic calling each get a section of their own.
const QString kSpeech = QStringLiteral("okuma/sesli");
const QString kChime = QStringLiteral("okuma/zil");
const QString kSpeechRate = QStringLiteral("okuma/hiz");
const QString kPace = QStringLiteral("otomatik/aralik");

int inRange(const QVariant &value, int lowest, int highest, int usual)
{
    // ok reports whether the stored value reads as a whole number; a missing key gives an invalid
    // QVariant and fails too. For example, text that is not a number, or 500 for a speech rate
    // bounded 80 to 260, both give the usual value.
    bool ok = false;
    const int read = value.toInt(&ok);
    return ok && read >= lowest && read <= highest ? read : usual;
}

} // namespace

CallerSettings::CallerSettings(QString path)
    : m_path(std::move(path))
{ }

CallerSettings CallerSettings::standard()
{
    return CallerSettings(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/ayarlar.conf"));
}

RoomSettings CallerSettings::load() const
{
    // The file is only read here. A missing file leaves every key unset, so every value comes out
    // as the usual one.
    const QSettings file(m_path, QSettings::IniFormat);
    const RoomSettings usual;
    RoomSettings read;
    // Booleans fall back to the usual value only when the key is missing; any stored value goes
    // through QVariant::toBool.
    read.speech = file.value(kSpeech, usual.speech).toBool();
    read.chime = file.value(kChime, usual.chime).toBool();
    read.speechRate = inRange(
        file.value(kSpeechRate), RoomSettings::kSlowestSpeech, RoomSettings::kFastestSpeech, usual.speechRate);
    // The pace is read within the same bounds of 3 to 60 that paceFromText and setPace keep.
    read.pace = inRange(file.value(kPace), AutoCaller::kFastest, AutoCaller::kSlowest, usual.pace);
    return read;
}

bool CallerSettings::save(const RoomSettings &settings) const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(kSpeech, settings.speech);
    file.setValue(kChime, settings.chime);
    file.setValue(kSpeechRate, settings.speechRate);
    file.setValue(kPace, settings.pace);
    // sync writes at once, so status reports the outcome of this very write rather than a later
    // one.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace zarneko
