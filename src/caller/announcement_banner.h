// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QStringList>
#include <QWidget>

namespace zarneko {

// The winners' announcement, on gold, each line as large as its share of the
// banner allows. The banner keeps its place when it has nothing to say, so
// nothing around it moves when it speaks.
class AnnouncementBanner : public QWidget
{
    Q_OBJECT
public:
    explicit AnnouncementBanner(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
};

} // namespace zarneko
