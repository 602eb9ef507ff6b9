// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/page_output.h"

#include "base/program_error.h"
#include "files/output_file.h"
#include "sheet/page_source.h"
#include "sheet/sheet_template.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

namespace zarneko {

namespace {

// Positions are composed at the device's resolution; this one keeps every
// stored tenth of a millimetre apart.
constexpr int kPdfDpi = 600;
constexpr double kMmPerInch = 25.4;

QString cannotSave(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 kaydedilemedi: %2").arg(QDir::toNativeSeparators(path), reason);
}

std::unique_ptr<QFileDevice> open(const QString &path)
{
    std::unique_ptr<QFileDevice> file = outputFile(path);
    if (!file->open(QIODevice::WriteOnly))
        throw ProgramError(cannotSave(path, file->errorString()));
    return file;
}

void commit(QFileDevice &file)
{
    if (!commitOutputFile(file))
        throw ProgramError(cannotSave(file.fileName(), file.errorString()));
}

} // namespace

bool writePdf(
    QIODevice &device, const PageSource &pages, const OutputControl &control, QPageLayout::Orientation orientation)
{
    QPdfWriter writer(&device);
    writer.setTitle(reportTitle());
    writer.setCreator(QStringLiteral("Zarneko"));
    writer.setResolution(kPdfDpi);
    QPainter painter;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (control.cancelled && control.cancelled()) {
            if (painter.isActive())
                painter.end();
            return false;
        }
        const QSizeF mm = pages.pageMillimetres(i);
        writer.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), orientation, QMarginsF(0, 0, 0, 0)));
        if (i == 0) {
            if (!painter.begin(&writer))
                throw ProgramError("PDF belgesi başlatılamadı");
        } else {
            writer.newPage();
        }
        painter.save();
        // A landscape page carries the upright page whole, turned a quarter
        // to the left: its top along the paper's left edge, every millimetre
        // as it is upright.
        if (orientation == QPageLayout::Landscape && mm.height() > mm.width()) {
            painter.translate(0, mm.width() / kMmPerInch * writer.resolution());
            painter.rotate(-90);
        }
        pages.paintPage(painter, i);
        painter.restore();
        if (control.pageDone)
            control.pageDone(i + 1);
    }
    if (painter.isActive())
        painter.end();
    return true;
}

bool savePdf(const QString &path, const PageSource &pages, const OutputControl &control)
{
    const std::unique_ptr<QFileDevice> file = open(path);
    if (!writePdf(*file, pages, control))
        return false; // a regular file stays as it was
    commit(*file);
    return true;
}

void saveFileBytes(const QString &path, const QByteArray &bytes)
{
    const std::unique_ptr<QFileDevice> file = open(path);
    file->write(bytes);
    commit(*file);
}

} // namespace zarneko
