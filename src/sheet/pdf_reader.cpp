// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/pdf_reader.h"

#include "base/program_error.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>

namespace zarneko {

namespace {

// Beside the program, where it is installed; a program run from the build
// folder (a test) also takes the one the build made. An installed program
// never looks into the build folder: it may be anyone's by then.
QStringList moduleFiles()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList files {programFolder + QStringLiteral("/" ZARNEKO_PDF_READER_NAME)};
    if (programFolder.startsWith(QStringLiteral(ZARNEKO_BUILD_FOLDER "/")))
        files << QStringLiteral(ZARNEKO_PDF_READER_BUILT);
    return files;
}

PdfDocumentReader loadReader()
{
    QString failure;
    for (const QString &file : moduleFiles()) {
        QLibrary module(file);
        if (const auto reader = reinterpret_cast<PdfDocumentReader>(module.resolve(kPdfDocumentReader)))
            return reader; // the module stays loaded: QLibrary unloads only when asked to
        if (failure.isEmpty())
            failure = module.errorString();
    }
    throw ProgramError(QStringLiteral("PDF okuyucu yüklenemedi: %1").arg(failure));
}

} // namespace

std::unique_ptr<PdfDocument> readPdfDocument(const QByteArray &bytes, PdfDrawing drawing)
{
    // Loaded once, from any thread; tried again after a failure.
    static QMutex mutex;
    static PdfDocumentReader reader = nullptr;
    {
        const QMutexLocker lock(&mutex);
        if (!reader)
            reader = loadReader();
    }
    return std::unique_ptr<PdfDocument>(reader(bytes, drawing));
}

} // namespace zarneko
