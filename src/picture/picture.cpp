// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/picture.h"

#include <QPainter>

namespace zarneko {

namespace {

// Wraps a decoded image and draws it at the origin at its own size; such a draw is never cut
// short.
class BitmapContent final : public PictureContent
{
public:
    explicit BitmapContent(QImage image)
        : m_image(std::move(image))
    { }
    QSize size() const override { return m_image.size(); }
    DrawOutcome draw(QPainter &painter) const override
    {
        painter.drawImage(QPointF(0, 0), m_image);
        return DrawOutcome::Whole;
    }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace

Picture::Picture(std::shared_ptr<const PictureContent> content)
    : m_content(std::move(content))
{ }

Picture Picture::fromImage(const QImage &image)
{
    // A null image gives the empty picture, not content of size 0 x 0.
    if (image.isNull())
        return Picture();
    return Picture(std::make_shared<BitmapContent>(image));
}

QSize Picture::size() const
{
    return m_content ? m_content->size() : QSize(0, 0);
}

DrawOutcome Picture::draw(QPainter &painter) const
{
    // The empty picture draws nothing and counts as whole.
    return m_content ? m_content->draw(painter) : DrawOutcome::Whole;
}

QImage Picture::bitmap() const
{
    // Only bitmap content exposes pixels; metafile content fails the cast and yields a null image.
    const auto *content = dynamic_cast<const BitmapContent *>(m_content.get());
    return content ? content->image() : QImage();
}

QImage Picture::toImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    // An empty picture has size 0 x 0, so the image is null and comes back unpainted.
    if (image.isNull())
        return image;
    // The white fill shows through wherever the content draws nothing, since RGB32 holds no alpha.
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

} // namespace zarneko
