// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "prepared_pages.h"

#include <QMainWindow>

class QLabel;
class QScrollArea;

namespace zarneko {

class SheetOutput;
class PageView;

// The preview window: shows prepared pages, zooms and pages through them,
// prints the sheet anew, saves the pages to a PDF file and views saved ones.
// Not modal; it deletes itself when closed.
class SheetPreview : public QMainWindow
{
    Q_OBJECT
public:
    enum class Zoom { Fit, Actual, Width };

    SheetPreview(QList<PreparedPage> pages, SheetOutput &output, QWidget *parent);
    ~SheetPreview() override;

    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; } // from 0
    const QList<PreparedPage> &pages() const { return m_pages; }
    double zoomFactor() const; // 1.0 is the paper's real size
    Zoom zoomMode() const { return m_zoom; }

    // Reads a saved file and shows its pages; throws ProgramError and keeps
    // the pages shown when the file is broken or foreign.
    void loadFile(const QString &path);
    void saveFile(const QString &path) const;

    // Test seam: the next file dialog returns this name instead of opening.
    static void setNextFileName(const QString &name);

public slots:
    void setZoom(zarneko::SheetPreview::Zoom zoom);
    void showPage(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString askFileName(bool save);
    void updateView();

    QList<PreparedPage> m_pages;
    SheetOutput &m_output;
    int m_current = 0;
    Zoom m_zoom = Zoom::Width;
    QScrollArea *m_scroll;
    PageView *m_view;
    QLabel *m_status;
};

} // namespace zarneko
