// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/output_pictures.h"

#include "picture/draw_budget.h"
#include "sheet/sheet_template.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace zarneko {

namespace {

// An image drawn at a natural size of its own, one painter unit per picture
// pixel like every picture.
class FrameImage final : public PictureContent
{
public:
    FrameImage(QImage image, QSize size)
        : m_image(std::move(image))
        , m_size(size)
    { }
    QSize size() const override { return m_size; }
    DrawOutcome draw(QPainter &painter) const override
    {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_size)), m_image);
        painter.restore();
        return DrawOutcome::Whole;
    }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    QSize m_size;
};

// The part of a picture that a frame shows, in picture pixels.
QSize shownPart(const Picture &picture, const TemplateElement &frame)
{
    const QSize frameSize(
        int(std::ceil(frame.width / kTenthsPerScreenPixel)), int(std::ceil(frame.height / kTenthsPerScreenPixel)));
    return picture.size().boundedTo(frameSize);
}

struct Prepared
{
    Picture picture;
    QImage image; // what the picture is drawn from, to tell equal ones apart
    bool cutShort = false;
};

Prepared prepare(const Picture &picture, const TemplateElement &frame)
{
    if (picture.isEmpty())
        return {};
    if (QImage pixels = picture.bitmap(); !pixels.isNull())
        return {picture, pixels};
    const QSize part = shownPart(picture, frame);
    // At the output's resolution, as every draw of it is charged.
    const double scale = kChargedDevicePixelsPerPicturePixel;
    // On white, as the frame's inside is: an image without a mask is stored
    // once, a mask would be a second image.
    QImage image(
        QSize(int(std::ceil(part.width() * scale)), int(std::ceil(part.height() * scale))), QImage::Format_RGB32);
    if (image.isNull())
        return {picture, QImage()}; // no memory for the image: draw the picture itself
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(part)));
    const DrawOutcome outcome = picture.draw(painter);
    painter.end();
    return {Picture(std::make_shared<FrameImage>(image, part)), image, outcome == DrawOutcome::CutShort};
}

} // namespace

OutputPictures outputPictures(const QHash<QString, Picture> &framePictures)
{
    OutputPictures result;
    std::vector<Prepared> distinct;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString name = toQString(frameName(slot));
        const auto found = framePictures.constFind(name);
        if (found == framePictures.cend())
            continue;
        Prepared prepared = prepare(*found, *findElement(frameName(slot)));
        for (const Prepared &earlier : distinct) {
            if (!prepared.image.isNull() && earlier.image == prepared.image
                && earlier.picture.size() == prepared.picture.size()) {
                prepared = earlier;
                break;
            }
        }
        if (!prepared.picture.isEmpty())
            distinct.push_back(prepared);
        result.pictures.insert(name, prepared.picture);
        result.cutShort = result.cutShort || prepared.cutShort;
    }
    return result;
}

} // namespace zarneko
