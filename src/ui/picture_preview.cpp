// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/picture_preview.h"

#include "base/program_error.h"
#include "picture/picture_loader.h"
#include "sheet_ui/busy_cursor.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace zarneko {

namespace {
// The box the preview draws into: a picture larger than this in either direction is scaled down to
// fit, and a smaller one is shown at its own size.
constexpr QSize kImageArea {160, 160};
}

PicturePreview::PicturePreview(QWidget *parent)
    : QWidget(parent)
    , m_image(new QLabel(this))
    , m_size(new QLabel(this))
{
    setObjectName(QStringLiteral("PicturePreview"));
    m_image->setFixedSize(kImageArea);
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setFrameShape(QFrame::StyledPanel);
    m_size->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image);
    layout->addWidget(m_size);
    layout->addStretch();
}

void PicturePreview::showFile(const QString &fileName)
{
    // Both labels are cleared first, so a folder, a missing file or a picture that fails to load
    // leaves the pane empty instead of still showing the last picture.
    m_image->clear();
    m_size->clear();
    if (!QFileInfo(fileName).isFile())
        return;
    const BusyCursor busy;
    Picture picture;
    try {
        picture = loadPicture(fileName);
    } catch (const ProgramError &) {
        return;
    }
    if (picture.isEmpty() || picture.size().isEmpty())
        return;
    // Drawn straight at the shown size: a large metafile never becomes a
    // full-size image here.
    const QSize size = picture.size();
    QSize shown = size;
    // For example, 640 x 320 becomes 160 x 80, and 2000 x 1 would scale to 160 x 0, which
    // expandedTo raises to 160 x 1.
    if (size.width() > kImageArea.width() || size.height() > kImageArea.height())
        shown = size.scaled(kImageArea, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage image(shown, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // This maps the picture's own size onto the shown size; for 640 x 320 shown as 160 x 80,
        // both factors are 0.25.
        painter.scale(double(shown.width()) / size.width(), double(shown.height()) / size.height());
        picture.draw(painter);
    }
    m_image->setPixmap(QPixmap::fromImage(image));
    // The text gives the picture's own size, not the scaled one.
    m_size->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

QString PicturePreview::sizeText() const
{
    return m_size->text();
}

bool PicturePreview::hasPicture() const
{
    // This is true only after a successful showFile, because every call clears the pixmap first.
    return !m_image->pixmap().isNull();
}

} // namespace zarneko
