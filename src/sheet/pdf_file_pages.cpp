// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/pdf_file_pages.h"

#include "base/program_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <list>

namespace zarneko {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// Pages are drawn at the resolution they are shown at, within these bounds.
constexpr double kLeastDpi = 24.0;
constexpr double kMostDpi = 300.0;
constexpr std::size_t kKeptPages = 4;

ProgramError notReadable(const QString &path, const QString &reason)
{
    return ProgramError(QStringLiteral("%1 açılamadı: %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

struct PdfFilePages::Document
{
    std::unique_ptr<Poppler::Document> poppler;
    struct Drawn
    {
        int index;
        int dpi;
        QImage image;
    };
    std::list<Drawn> drawn; // most recently shown first
};

PdfFilePages::PdfFilePages(QByteArray bytes, std::unique_ptr<Document> document)
    : m_bytes(std::move(bytes))
    , m_document(std::move(document))
{ }

PdfFilePages::~PdfFilePages() = default;

std::shared_ptr<const PdfFilePages> PdfFilePages::read(const QString &path)
{
    // A pipe or a device would never end, a folder is no document.
    const QFileInfo info(path);
    if (!info.isFile())
        throw notReadable(path, info.exists() ? QStringLiteral("bir dosya değil") : QStringLiteral("dosya yok"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw notReadable(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw notReadable(path, file.errorString());

    auto document = std::make_unique<Document>();
    document->poppler = Poppler::Document::loadFromData(bytes);
    if (!document->poppler || document->poppler->isLocked() || document->poppler->numPages() < 1)
        throw notReadable(path, QStringLiteral("okunabilir bir PDF belgesi değil"));
    document->poppler->setRenderHint(Poppler::Document::Antialiasing);
    document->poppler->setRenderHint(Poppler::Document::TextAntialiasing);
    return std::shared_ptr<const PdfFilePages>(new PdfFilePages(std::move(bytes), std::move(document)));
}

int PdfFilePages::pageCount() const
{
    return m_document->poppler->numPages();
}

QSizeF PdfFilePages::pageMillimetres(int index) const
{
    const std::unique_ptr<Poppler::Page> page = m_document->poppler->page(index);
    if (!page)
        return QSizeF(210, 297);
    return page->pageSizeF() / kPointsPerInch * kMillimetresPerInch;
}

void PdfFilePages::paintPage(QPainter &painter, int index) const
{
    const QPaintDevice *device = painter.device();
    const QSizeF mm = pageMillimetres(index);
    const QRectF target(0, 0, mm.width() / kMillimetresPerInch * device->logicalDpiX(),
        mm.height() / kMillimetresPerInch * device->logicalDpiY());
    // As many image pixels as the page covers on the device.
    const double scale = std::hypot(painter.worldTransform().m11(), painter.worldTransform().m12());
    const int dpi = int(std::clamp(device->logicalDpiX() * scale * device->devicePixelRatioF(), kLeastDpi, kMostDpi));

    auto &drawn = m_document->drawn;
    auto found
        = std::find_if(drawn.begin(), drawn.end(), [&](const auto &d) { return d.index == index && d.dpi == dpi; });
    if (found == drawn.end()) {
        const std::unique_ptr<Poppler::Page> page = m_document->poppler->page(index);
        QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
        drawn.push_front({index, dpi, std::move(image)});
        if (drawn.size() > kKeptPages)
            drawn.pop_back();
    } else {
        drawn.splice(drawn.begin(), drawn, found);
    }
    const QImage &image = drawn.front().image;
    painter.save();
    if (image.isNull()) {
        // A page the document cannot draw shows as an empty grey sheet.
        painter.fillRect(target, Qt::lightGray);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }
    painter.restore();
}

} // namespace zarneko
