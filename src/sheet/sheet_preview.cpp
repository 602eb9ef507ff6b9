// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_preview.h"

#include "sheet_output.h"
#include "sheet_template.h"

#include <QAction>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <optional>

namespace zarneko {

namespace {

// Millimetres per inch; with a widget's logical DPI this turns page millimetres into screen pixels
// at zoom 1.0.
constexpr double kMmPerInch = 25.4;
// Set by setNextFileName and used up by the next askFileName; it is shared by every preview
// window.
std::optional<QString> s_nextFileName;

} // namespace

// The paper of one page at the preview's zoom, on a grey desk.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pageView"));
    }

    // The widget takes the paper's pixel size at this zoom plus kDesk on each side, and the scroll
    // area keeps that size, so this decides the scrollbars. For example, A4 at 96 dpi and zoom 1.0
    // gives int(210 / 25.4 * 96) = 793, so the widget is 809 pixels wide. A null page leaves only
    // the 2 * kDesk square. Only the pointer is kept, so the page must stay alive until the next
    // call.
    void setPage(const PreparedPage *page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF mm = page ? page->millimetres() : QSizeF();
        resize(int(mm.width() / kMmPerInch * logicalDpiX() * zoom) + 2 * kDesk,
            int(mm.height() / kMmPerInch * logicalDpiY() * zoom) + 2 * kDesk);
        update();
    }

    // This grey border is counted twice in each direction, here and in zoomFactor's room.
    static constexpr int kDesk = 8;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        if (!m_page)
            return;
        painter.translate(kDesk, kDesk);
        // The white paper is filled before the scale is set, so it matches the pixel size that
        // setPage gave the widget.
        painter.fillRect(rect().adjusted(0, 0, -2 * kDesk, -2 * kDesk), Qt::white);
        painter.scale(m_zoom, m_zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_page->paint(painter);
    }

private:
    const PreparedPage *m_page = nullptr;
    double m_zoom = 1.0;
};

SheetPreview::SheetPreview(QList<PreparedPage> pages, SheetOutput &output, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_pages(std::move(pages))
    , m_output(output)
    , m_scroll(new QScrollArea(this))
    , m_view(new PageView(m_scroll))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("sheetPreview"));
    // The window frees itself when closed, so no caller may use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(reportTitle());
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);
    // The view keeps the size that setPage gives it rather than stretching to the viewport, so a
    // zoom beyond the window shows scrollbars.
    m_scroll->setWidgetResizable(false);
    setCentralWidget(m_scroll);
    m_status->setObjectName(QStringLiteral("pageStatus"));
    statusBar()->addWidget(m_status);

    QToolBar *bar = addToolBar(QStringLiteral("Ön izleme"));
    bar->setObjectName(QStringLiteral("previewTools"));
    bar->setMovable(false);
    // Each toolbar command gets an object name and an optional shortcut. The window is the
    // connection's context, so the command is dropped with the window.
    const auto add
        = [&](const char *objectName, const QString &text, std::function<void()> command, QKeySequence key = {}) {
              QAction *action = bar->addAction(text);
              action->setObjectName(QString::fromLatin1(objectName));
              action->setShortcut(key);
              connect(action, &QAction::triggered, this, std::move(command));
          };
    // A command that fails leaves the preview as it was; its failure goes on
    // to the program's error box, like that of any other command.
    add("zoomFit", QStringLiteral("Sayfaya sığdır"), [this] { setZoom(Zoom::Fit); });
    add("zoom100", QStringLiteral("%100"), [this] { setZoom(Zoom::Actual); });
    add("zoomWidth", QStringLiteral("Sayfa genişliği"), [this] { setZoom(Zoom::Width); });
    bar->addSeparator();
    add(
        "firstPage", QStringLiteral("İlk"), [this] { showPage(0); }, Qt::Key_Home);
    // On the first page this asks for -1, which showPage clamps to 0; Next is clamped in the same
    // way on the last page.
    add(
        "previousPage", QStringLiteral("Önceki"), [this] { showPage(m_current - 1); }, Qt::Key_PageUp);
    add(
        "nextPage", QStringLiteral("Sonraki"), [this] { showPage(m_current + 1); }, Qt::Key_PageDown);
    add(
        "lastPage", QStringLiteral("Son"), [this] { showPage(pageCount() - 1); }, Qt::Key_End);
    bar->addSeparator();
    add("printerSetup", QStringLiteral("Yazıcı ayarları"), [this] { m_output.setUpPrinter(this); });
    // Composes the sheet anew, as it stands now.
    add("print", QStringLiteral("Yazdır"), [this] { m_output.printSheet(); });
    add("save", QStringLiteral("Kaydet"), [this] {
        // An empty name means the dialog was cancelled, and then nothing changes.
        if (const QString path = askFileName(true); !path.isEmpty())
            saveFile(path);
    });
    add("load", QStringLiteral("Aç"), [this] {
        if (const QString path = askFileName(false); !path.isEmpty())
            loadFile(path);
    });
    bar->addSeparator();
    add("closePreview", QStringLiteral("Kapat"), [this] { close(); });

    updateView();
}

SheetPreview::~SheetPreview() = default;

// The room is the scroll area's largest viewport less the desk. The width fit also sets aside a
// vertical scrollbar, so a page taller than the window does not also bring a horizontal one. For a
// 1000x700 viewport, a 16-pixel scrollbar and A4 at 96 dpi, the room is 984x684: byWidth = 968 /
// 793.7 = 1.22 and byHeight = 684 / 1122.5 = 0.61, so Fit gives 61 %. The 0.05 floor keeps a tiny
// window from giving a zero or negative size.
double SheetPreview::zoomFactor() const
{
    if (m_pages.isEmpty() || m_zoom == Zoom::Actual)
        return 1.0;
    const QSizeF mm = m_pages[m_current].millimetres();
    const QSize room = m_scroll->maximumViewportSize() - QSize(2 * PageView::kDesk, 2 * PageView::kDesk);
    const double byWidth = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width())
        / (mm.width() / kMmPerInch * m_view->logicalDpiX());
    if (m_zoom == Zoom::Width)
        return std::max(0.05, byWidth);
    const double byHeight = room.height() / (mm.height() / kMmPerInch * m_view->logicalDpiY());
    return std::max(0.05, std::min(byWidth, byHeight));
}

void SheetPreview::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    updateView();
}

void SheetPreview::showPage(int index)
{
    // std::clamp needs its low bound no higher than its high bound; the max keeps that when there
    // are no pages, and the index then becomes 0.
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    updateView();
}

void SheetPreview::loadFile(const QString &path)
{
    QList<PreparedPage> pages = readPagesPdf(path); // throws before anything changes
    m_pages = std::move(pages);
    // The old index may lie past the new file's pages.
    m_current = 0;
    updateView();
}

void SheetPreview::saveFile(const QString &path) const
{
    // The pages are written as shown, including pages read from a file; nothing is composed anew.
    writePagesPdf(path, m_pages);
}

void SheetPreview::setNextFileName(const QString &name)
{
    s_nextFileName = name;
}

// A queued name serves an open and a save alike and is returned as it is, without ".pdf" being
// added. The save dialog suggests "kartlar.pdf" and adds the extension unless some case of ".pdf"
// ends the name already.
QString SheetPreview::askFileName(bool save)
{
    if (s_nextFileName) {
        const QString name = *s_nextFileName;
        s_nextFileName.reset();
        return name;
    }
    const QString filter = QStringLiteral("PDF (*.pdf)");
    if (!save)
        return QFileDialog::getOpenFileName(this, reportTitle(), QString(), filter);
    QString name = QFileDialog::getSaveFileName(this, reportTitle(), QStringLiteral("kartlar.pdf"), filter);
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

void SheetPreview::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Fit and Width depend on the viewport, so every resize works the zoom out again.
    updateView();
}

// Esc closes the preview wherever the focus is.
void SheetPreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void SheetPreview::updateView()
{
    // m_current always indexes m_pages here, because showPage clamps it and loadFile resets it.
    // With no pages the status reads "Sayfa 1 / 0".
    m_view->setPage(m_pages.isEmpty() ? nullptr : &m_pages[m_current], zoomFactor());
    m_status->setText(
        QStringLiteral("Sayfa %1 / %2   %3 %").arg(m_current + 1).arg(pageCount()).arg(qRound(zoomFactor() * 100)));
}

} // namespace zarneko
