// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QImage>
#include <QSize>

#include <memory>

class QPainter;

namespace zarneko {

// Whether a draw showed the whole picture, or stopped where the work it may
// do ran out (a metafile too heavy to draw whole).
enum class DrawOutcome { Whole, CutShort };

// What a picture file decodes to: something of a natural size in picture
// pixels that draws itself on any painter.
class PictureContent
{
public:
    virtual ~PictureContent() = default;
    virtual QSize size() const = 0;
    // Draws with the top-left corner at the painter's origin, one painter unit
    // per picture pixel. A draw cut short is cut at the same place on every
    // painter, whatever its resolution.
    virtual DrawOutcome draw(QPainter &painter) const = 0;
};

// A card picture: a bitmap, an icon, a metafile or nothing at all. A plain
// value; copies share the decoded content, which is never changed.
class Picture
{
public:
    Picture() = default; // the empty picture: draws nothing
    explicit Picture(std::shared_ptr<const PictureContent> content);
    static Picture fromImage(const QImage &image);

    bool isEmpty() const { return !m_content; }
    QSize size() const; // natural size in pixels; 0 x 0 when empty
    DrawOutcome draw(QPainter &painter) const;
    // The picture at its natural size on white, for previews.
    QImage toImage() const;
    // The decoded pixels of a bitmap or icon; a null image for a metafile or
    // the empty picture.
    QImage bitmap() const;
    // Identity of the decoded content, so pages can embed shared pictures once.
    const PictureContent *content() const { return m_content.get(); }

private:
    std::shared_ptr<const PictureContent> m_content;
};

} // namespace zarneko
