// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QWidget>

class QLabel;

namespace zarneko {

// The open-picture dialog's preview pane: the selected picture, scaled down
// to fit, and its width and height in pixels. Files that do not load show
// nothing; the dialog is no place for their errors.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePreview(QWidget *parent);

    void showFile(const QString &fileName);
    QString sizeText() const;
    bool hasPicture() const;

private:
    QLabel *m_image;
    QLabel *m_size;
};

} // namespace zarneko
