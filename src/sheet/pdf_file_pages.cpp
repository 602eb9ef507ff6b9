// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/pdf_file_pages.h"

#include "base/program_error.h"
#include "sheet/pdf_reader.h"
#include "sheet/sheet_template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <list>

namespace zarneko {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
// Pages are drawn at the resolution they are shown at, within these bounds
// (and fewer dots where a drawing would exceed its pixels).
constexpr double kLeastDpi = 24.0;
constexpr double kMostDpi = 300.0;
// Where only a part of a page is drawn, this much more on each side, as a
// share of the part's size, so that scrolling a little needs no new drawing.
constexpr double kDrawnMargin = 0.5;

ProgramError notReadable(const QString &path, const QString &reason)
{
    return ProgramError(QStringLiteral("%1 açılamadı: %2").arg(QDir::toNativeSeparators(path), reason));
}

QString megabytes(qint64 bytes)
{
    return QLocale().toString((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

ProgramError tooLarge(const QString &path, qint64 size)
{
    return notReadable(path,
        QStringLiteral("dosya çok büyük (%1 MB; en çok %2 MB açılır)")
            .arg(megabytes(size), megabytes(PdfFilePages::kMostFileBytes)));
}

// A page's paper; the sheet's own for a page the document cannot give.
QSizeF millimetresOf(const PdfDocument &document, int index)
{
    const QSizeF points = document.pagePoints(index);
    if (points.isEmpty())
        return QPageSize(kReportSettings.paperSize).size(QPageSize::Millimeter);
    return points / kPointsPerInch * kMillimetresPerInch;
}

// Pages painted by the reader's own painter from a document of their own.
class PaintedPdfPages final : public PageSource
{
public:
    explicit PaintedPdfPages(const QByteArray &bytes)
        : m_document(readPdfDocument(bytes, PdfDrawing::Painter))
    {
        if (!m_document)
            throw ProgramError("PDF belgesi yeniden okunamadı");
        m_pageCount = m_document->pageCount();
    }
    int pageCount() const override { return m_pageCount; }
    QSizeF pageMillimetres(int index) const override { return millimetresOf(*m_document, index); }
    void paintPage(QPainter &painter, int index) const override { m_document->paint(painter, index); }

private:
    std::unique_ptr<PdfDocument> m_document;
    int m_pageCount = 0;
};

} // namespace

struct PdfFilePages::Document
{
    std::unique_ptr<PdfDocument> reader;
    struct Drawn
    {
        int index;
        int dpi;
        QRect part; // in the drawing's pixels; the whole page is (0, 0, width, height)
        QImage image;
    };
    std::list<Drawn> drawn; // most recently shown first
    qint64 keptBytes = 0;

    // Drops the drawings shown longest ago while more than the most is kept;
    // the one shown last stays.
    void keepWithinBound()
    {
        while (keptBytes > kMostKeptBytes && drawn.size() > 1) {
            keptBytes -= drawn.back().image.sizeInBytes();
            drawn.pop_back();
        }
    }
};

PdfFilePages::PdfFilePages(QByteArray bytes, std::unique_ptr<Document> document)
    : m_bytes(std::move(bytes))
    , m_pageCount(document->reader->pageCount())
    , m_document(std::move(document))
{ }

PdfFilePages::~PdfFilePages() = default;

std::shared_ptr<const PdfFilePages> PdfFilePages::read(const QString &path)
{
    // A pipe or a device would never end, a folder is no document.
    const QFileInfo info(path);
    if (!info.isFile())
        throw notReadable(path, info.exists() ? QStringLiteral("bir dosya değil") : QStringLiteral("dosya yok"));
    if (info.size() > kMostFileBytes)
        throw tooLarge(path, info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw notReadable(path, file.errorString());
    // No more than the most, should the file have grown since it was looked at.
    QByteArray bytes = file.read(kMostFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw notReadable(path, file.errorString());
    if (bytes.size() > kMostFileBytes)
        throw tooLarge(path, bytes.size());

    auto document = std::make_unique<Document>();
    document->reader = readPdfDocument(bytes, PdfDrawing::Pictures);
    if (!document->reader || document->reader->pageCount() < 1)
        throw notReadable(path, QStringLiteral("okunabilir bir PDF belgesi değil"));
    return std::shared_ptr<const PdfFilePages>(new PdfFilePages(std::move(bytes), std::move(document)));
}

int PdfFilePages::pageCount() const
{
    return m_pageCount;
}

qint64 PdfFilePages::keptBytes() const
{
    return m_document->keptBytes;
}

std::shared_ptr<const PageSource> PdfFilePages::drawnAnew() const
{
    return std::make_shared<PaintedPdfPages>(m_bytes);
}

QSizeF PdfFilePages::pageMillimetres(int index) const
{
    return millimetresOf(*m_document->reader, index);
}

void PdfFilePages::paintPage(QPainter &painter, int index) const
{
    const QPaintDevice *device = painter.device();
    const QSizeF inches = pageMillimetres(index) / kMillimetresPerInch;
    const QRectF target(0, 0, inches.width() * device->logicalDpiX(), inches.height() * device->logicalDpiY());
    // The part of the page that is to be seen.
    const QRectF wanted = painter.hasClipping() ? target & painter.clipBoundingRect() : target;
    if (wanted.isEmpty())
        return;

    // As many image pixels as the page covers on the device.
    const double scale = std::hypot(painter.worldTransform().m11(), painter.worldTransform().m12());
    double dpi = std::clamp(device->logicalDpiX() * scale * device->devicePixelRatioF(), kLeastDpi, kMostDpi);
    const auto pagePixels = [&](double at) { return QRect(QPoint(), (inches * at).toSize()); };
    // In the drawing's pixels: the part wanted, with a margin, within the page.
    const auto partPixels = [&](double at) {
        const double toPixels = at / device->logicalDpiX();
        const QRectF part(wanted.topLeft() * toPixels, wanted.size() * toPixels);
        const double dx = part.width() * kDrawnMargin;
        const double dy = part.height() * kDrawnMargin;
        return part.adjusted(-dx, -dy, dx, dy).toAlignedRect() & pagePixels(at);
    };
    const auto pixels = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    // The whole page when it is small enough, else the part that is seen;
    // fewer dots when even that is too large.
    QRect part = pagePixels(dpi);
    if (pixels(part) > kMostDrawnPixels) {
        part = partPixels(dpi);
        if (pixels(part) > kMostDrawnPixels) {
            dpi *= 0.999 * std::sqrt(double(kMostDrawnPixels) / double(pixels(part)));
            part = partPixels(dpi);
        }
    }
    const int drawnDpi = qRound(dpi * 1000); // thousandths, so near resolutions are told apart

    auto &drawn = m_document->drawn;
    auto found = std::find_if(drawn.begin(), drawn.end(),
        [&](const auto &d) { return d.index == index && d.dpi == drawnDpi && d.part.contains(part); });
    if (found == drawn.end()) {
        const bool whole = part == pagePixels(dpi);
        QImage image = m_document->reader->drawn(index, dpi, whole ? QRect() : part);
        m_document->keptBytes += image.sizeInBytes();
        drawn.push_front({index, drawnDpi, part, std::move(image)});
        m_document->keepWithinBound();
    } else {
        drawn.splice(drawn.begin(), drawn, found);
    }
    const Document::Drawn &shown = drawn.front();
    const double toDevice = device->logicalDpiX() / dpi;
    const QRectF onDevice(QPointF(shown.part.topLeft()) * toDevice, QSizeF(shown.part.size()) * toDevice);
    painter.save();
    if (shown.image.isNull()) {
        // A page the document cannot draw shows as an empty grey sheet.
        painter.fillRect(target, Qt::lightGray);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(onDevice, shown.image);
    }
    painter.restore();
}

} // namespace zarneko
