// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "page_checker.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zarneko::test {

// What one run of zarneko-kart gave.
struct KartRun
{
    int status = -1;
    QString out;
    QString err;
};

// Runs zarneko-kart in `folder` and waits for it to end. Without an
// environment of the caller's, the run has a data folder of its own, so that
// it finds no cards printed by another run in its register.
inline KartRun runKart(
    const QStringList &arguments, const QString &folder, const QProcessEnvironment &environment = QProcessEnvironment())
{
    QTemporaryDir data;
    QProcessEnvironment used = environment;
    if (used.isEmpty()) {
        used = QProcessEnvironment::systemEnvironment();
        used.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    }
    QProcess process;
    process.setProcessEnvironment(used);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZARNEKO_KART), arguments);
    if (!process.waitForFinished(120'000))
        qFatal("zarneko-kart did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

// A page of a PDF file in pixels, as pdftoppm draws it at 100 dots per inch.
inline QImage pdfPage(const QString &pdf, int page)
{
    QString error;
    const QImage image = pdfToImage(pdf, 100, &error, page);
    if (image.isNull())
        qWarning("%s", qPrintable(error));
    return image;
}

} // namespace zarneko::test
