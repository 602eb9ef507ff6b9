// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/sheet_preview.h"

#include "base/command_edge.h"
#include "card/card.h"
#include "sheet/pdf_file_pages.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"
#include "sheet_ui/busy_cursor.h"
#include "sheet_ui/preview_icons.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace zarneko {

namespace {

// Page sizes come in millimetres and become pixels through the logical DPI, so an A4 width of 210
// mm at 96 dpi and zoom 1 is 210 / 25.4 * 96 ≈ 794 pixels.
constexpr double kMmPerInch = 25.4;
// Free zoom stays within these bounds; Fit and Width may go lower, down to half the least zoom, so
// that a small window still shows the whole page.
constexpr double kLeastZoom = 0.1;
constexpr double kMostZoom = 8.0;
// Each zoom step multiplies or divides by 1.25, so two steps in from 1.0 give 1.5625 and one step
// out gives 0.8.
constexpr double kZoomStep = 1.25;
// A wheel's angleDelta counts eighths of a degree, and one notch of a common wheel is 120 of them,
// which is 15 degrees.
constexpr int kWheelNotch = 120;

// Where the file dialogs open: the folder of the PDF file saved or opened
// last in this run.
QString s_lastFolder;

// Each of these holds one queued answer, and the next matching question takes it instead of asking
// the operator; an empty one means the question is really asked.
std::optional<QString> s_nextFileName;
std::optional<bool> s_nextReplaceAnswer;
// The outer optional says whether an answer is queued; an empty inner one makes the sheet-count
// question count as cancelled.
std::optional<std::optional<int>> s_nextSheetCount;
std::optional<qint64> s_nextFirstCard;
std::optional<bool> s_nextPrintAgainAnswer;

// Moving out of an optional leaves it engaged with a moved-from value, so the reset is what makes
// a queued answer serve one question only.
template <typename T> std::optional<T> takeNext(std::optional<T> &next)
{
    std::optional<T> value = std::move(next);
    next.reset();
    return value;
}

} // namespace

// The paper of one page at the preview's zoom, on a grey desk. The page is
// composed once for its zoom and kept as an image, so that scrolling and
// repainting do not compose it again: a picture that is slow to draw costs
// its time once, not on every scroll step.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("pageView"));
    }

    // Holding the source keeps a new one from taking its place in memory
    // and passing for it.
    void setPage(std::shared_ptr<const PageSource> pages, int index, double zoom)
    {
        // An unchanged page, index and zoom keep the composed image; updateView runs on every
        // resize, and Fit or Width often gives the same zoom again.
        if (pages == m_pages && index == m_index && zoom == m_zoom)
            return;
        m_pages = std::move(pages);
        m_index = index;
        m_zoom = zoom;
        m_paper = QImage();
        // With no page source the size is empty and the widget shrinks to the desk margin alone.
        const QSizeF mm = m_pages ? m_pages->pageMillimetres(index) : QSizeF();
        // For A4 (210 × 297 mm) at 96 dpi and zoom 1 this gives about 793 + 16 by 1122 + 16
        // pixels, the paper plus the desk on both sides.
        resize(int(mm.width() / kMmPerInch * logicalDpiX() * zoom) + 2 * kDesk,
            int(mm.height() / kMmPerInch * logicalDpiY() * zoom) + 2 * kDesk);
        update();
    }

    // Width in pixels of the grey desk on each side of the paper; zoomFactor subtracts it twice
    // from the room available.
    static constexpr int kDesk = 8;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        if (!m_pages)
            return;
        const QRect paper = rect().adjusted(kDesk, kDesk, -kDesk, -kDesk);
        // At the largest zooms the page would take hundreds of megabytes:
        // there only the part on screen is painted, each time, and the page
        // is told which part that is.
        if (qint64(paper.width()) * paper.height() > kMostKeptPixels) {
            const BusyCursor busy;
            // The clip restricts painting to the exposed strip, so only that part reaches the
            // screen, and no image is kept.
            painter.setClipRect(event->rect());
            painter.translate(paper.topLeft());
            paintPaper(painter, paper.size());
            return;
        }
        // The image is rebuilt only when its size differs from the paper's; setPage empties it, so
        // a new page or zoom always rebuilds it.
        if (m_paper.size() != paper.size()) {
            const BusyCursor busy; // a slow picture takes its time here, once
            m_paper = QImage(paper.size(), QImage::Format_RGB32);
            // The image takes the widget's logical DPI, so that fonts drawn on it measure as they
            // would on screen: 96 dpi gives qRound(96 / 25.4 * 1000) = 3780 dots per metre.
            m_paper.setDotsPerMeterX(qRound(logicalDpiX() / kMmPerInch * 1000));
            m_paper.setDotsPerMeterY(qRound(logicalDpiY() / kMmPerInch * 1000));
            QPainter onPaper(&m_paper);
            paintPaper(onPaper, paper.size());
        }
        painter.drawImage(paper.topLeft(), m_paper);
    }

private:
    // 16 million RGB32 pixels at 4 bytes each, about 64 MB for one kept page.
    static constexpr qint64 kMostKeptPixels = 16'000'000; // 64 MB

    // The page source draws at zoom 1 in logical pixels, and the painter's scale enlarges or
    // shrinks that drawing to the zoom; the white fill covers the paper's area before the scale
    // applies.
    void paintPaper(QPainter &painter, QSize size) const
    {
        painter.fillRect(QRect(QPoint(), size), Qt::white);
        painter.scale(m_zoom, m_zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_pages->paintPage(painter, m_index);
    }

    // Held shared, so the source lives as long as this view shows it, even after the window has
    // moved on to other pages.
    std::shared_ptr<const PageSource> m_pages;
    int m_index = 0;
    double m_zoom = 1.0;
    QImage m_paper;
};

// Asks how many new sheets to make, 1 to the largest number, and from which
// card of the series on; nothing else can be entered.
class SheetCountDialog : public QDialog
{
public:
    SheetCountDialog(const SheetPreview::Commands::SheetsStart &start, QWidget *parent)
        : QDialog(parent)
        , m_count(new QSpinBox(this))
        , m_firstCard(new QDoubleSpinBox(this))
    {
        setObjectName(QStringLiteral("sheetCount"));
        setWindowTitle(QStringLiteral("Yeni sayfalar"));
        m_count->setObjectName(QStringLiteral("count"));
        m_count->setRange(1, kMostSheets);
        m_count->setValue(1);
        m_count->setGroupSeparatorShown(true);
        m_firstCard->setObjectName(QStringLiteral("firstCard"));
        // Whole numbers in a double: exact far beyond the last card number,
        // where a QSpinBox stops at 2147483647.
        static_assert(kLastCardNumber < (std::int64_t(1) << std::numeric_limits<double>::digits));
        m_firstCard->setDecimals(0);
        m_firstCard->setRange(double(kFirstCardNumber), double(kLastCardNumber));
        // The proposed start is clamped into the range the box accepts, so a proposal beyond the
        // last card number shows as the last one.
        m_firstCard->setValue(double(std::clamp(start.firstCard, kFirstCardNumber, kLastCardNumber)));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Yap"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *form = new QFormLayout(this);
        form->addRow(new QLabel(QStringLiteral("Her sayfa dört kartlık yeni bir set taşır; kartlar\n"
                                               "\"Tek Oluştur\" ile yapılmış gibi sırayla yapılır."),
            this));
        auto *why = new QLabel(QStringLiteral("İlk kart: %1").arg(start.why), this);
        why->setObjectName(QStringLiteral("firstCardWhy"));
        form->addRow(why);
        form->addRow(QStringLiteral("&Sayfa sayısı (1-%1):").arg(QLocale().toString(kMostSheets)), m_count);
        form->addRow(QStringLiteral("İ&lk kart:"), m_firstCard);
        form->addRow(buttons);
        // The count has focus with its text selected, so typing a number replaces the proposed 1
        // at once.
        m_count->setFocus();
        m_count->selectAll();
    }
    int count() const { return m_count->value(); }
    // With no decimals the value is already whole, and llround turns it back into the exact card
    // number.
    std::int64_t firstCard() const { return std::llround(m_firstCard->value()); }

private:
    QSpinBox *m_count;
    QDoubleSpinBox *m_firstCard;
};

// Every widget is made a child of this window or of the scroll area, so all are deleted with it;
// m_view is given to the scroll area through setWidget below.
SheetPreview::SheetPreview(std::shared_ptr<const PageSource> pages, Commands &commands, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_pages(std::move(pages))
    , m_commands(commands)
    , m_scroll(new QScrollArea(this))
    , m_view(new PageView(m_scroll))
    , m_pageStatus(new QLabel(this))
    , m_zoomStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("sheetPreview"));
    // The window deletes itself when it closes, so a raw pointer kept to it elsewhere becomes
    // dangling after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(reportTitle());
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);
    // Not resizable, so PageView keeps the size setPage gives it and the scroll bars follow the
    // zoomed page.
    m_scroll->setWidgetResizable(false);
    // Filtering the scroll area catches Page Up and Page Down before QScrollArea scrolls by them;
    // filtering the viewport catches Ctrl+wheel before it scrolls.
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    setCentralWidget(m_scroll);
    m_pageStatus->setObjectName(QStringLiteral("pageStatus"));
    m_zoomStatus->setObjectName(QStringLiteral("zoomStatus"));
    statusBar()->addWidget(m_pageStatus);
    statusBar()->addPermanentWidget(m_zoomStatus);
    // updateView looks up actions by object name to set their enabled and checked states, so the
    // actions have to exist first or those states would be skipped.
    createActions();
    updateView();
}

SheetPreview::~SheetPreview() = default;

void SheetPreview::createActions()
{
    QToolBar *bar = addToolBar(QStringLiteral("Ön izleme"));
    bar->setObjectName(QStringLiteral("previewTools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto add = [&](const char *objectName, PreviewIcon icon, const QString &text, const QString &tip,
                         std::function<void()> command, const QList<QKeySequence> &keys = {}) {
        QAction *action = bar->addAction(previewIcon(icon), text);
        action->setObjectName(QString::fromLatin1(objectName));
        action->setShortcuts(keys);
        // Only the first shortcut is named in the tooltip, in the platform's own notation, e.g.
        // "Yakınlaştır (Ctrl++)".
        const QString keyText = keys.isEmpty() ? QString() : keys.front().toString(QKeySequence::NativeText);
        action->setToolTip(keyText.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, keyText));
        // Every toolbar command runs through runCommand, the command edge, with the command moved
        // into the slot.
        connect(action, &QAction::triggered, this, [command = std::move(command)] { runCommand(command); });
        return action;
    };
    // A command that fails leaves the preview as it was; its failure goes to
    // the program's error box from the edge of the command, like that of any
    // other command.
    auto *zooms = new QActionGroup(this);
    // ExclusiveOptional lets every zoom button be unchecked, which updateView does for a free
    // zoom.
    zooms->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional); // a free zoom checks none
    const auto addZoom = [&](const char *name, PreviewIcon icon, const QString &text, const QString &tip, Zoom zoom) {
        QAction *action = add(name, icon, text, tip, [this, zoom] { setZoom(zoom); });
        action->setCheckable(true);
        // The initial check comes from m_zoom, so the Width button starts checked.
        action->setChecked(zoom == m_zoom);
        zooms->addAction(action);
    };
    addZoom("zoomFit", PreviewIcon::ZoomFit, QStringLiteral("Sayfaya sığdır"), QStringLiteral("Bütün sayfayı göster"),
        Zoom::Fit);
    addZoom("zoom100", PreviewIcon::ZoomActual, QStringLiteral("%100"), QStringLiteral("Gerçek boyut"), Zoom::Actual);
    addZoom("zoomWidth", PreviewIcon::ZoomWidth, QStringLiteral("Sayfa genişliği"),
        QStringLiteral("Sayfayı pencere genişliğinde göster"), Zoom::Width);
    add("zoomIn", PreviewIcon::ZoomIn, QStringLiteral("Büyüt"), QStringLiteral("Yakınlaştır"),
        [this] { zoomBy(kZoomStep); }, {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    add("zoomOut", PreviewIcon::ZoomOut, QStringLiteral("Küçült"), QStringLiteral("Uzaklaştır"),
        [this] { zoomBy(1 / kZoomStep); }, {QKeySequence::ZoomOut});
    bar->addSeparator();
    add("firstPage", PreviewIcon::FirstPage, QStringLiteral("İlk"), QStringLiteral("İlk sayfa"),
        [this] { showPage(0); }, {Qt::Key_Home, QKeySequence(Qt::CTRL | Qt::Key_Home)});
    add("previousPage", PreviewIcon::PreviousPage, QStringLiteral("Önceki"), QStringLiteral("Önceki sayfa"),
        [this] { showPage(m_current - 1); });
    add("nextPage", PreviewIcon::NextPage, QStringLiteral("Sonraki"), QStringLiteral("Sonraki sayfa"),
        [this] { showPage(m_current + 1); });
    add("lastPage", PreviewIcon::LastPage, QStringLiteral("Son"), QStringLiteral("Son sayfa"),
        [this] { showPage(pageCount() - 1); }, {Qt::Key_End, QKeySequence(Qt::CTRL | Qt::Key_End)});
    bar->addSeparator();
    add("makeSheets", PreviewIcon::MakeSheets, QStringLiteral("Çok sayfa"),
        QStringLiteral("Birçok yeni sayfa yap: her sayfa yeni bir dört kartlık set"),
        [this] {
            // askSheetCount gives nothing when the question is cancelled, and then no sheets are
            // made.
            if (const std::optional<SheetsAsked> asked = askSheetCount())
                makeSheets(asked->count, asked->firstCard);
        },
        {QKeySequence::New});
    add("lastBatch", PreviewIcon::MakeSheets, QStringLiteral("Son toplu iş"),
        QStringLiteral("Son \"Başlat\" ile yapılan setlerin hepsi: her sayfa bir set"), [this] { showLastBatch(); });
    add("printerSetup", PreviewIcon::PrinterSetup, QStringLiteral("Yazıcı ayarları"),
        QStringLiteral("Yazıcıyı, kopya sayısını ve sayfa yönünü seç"), [this] { m_commands.setUpPrinter(this); });
    add("print", PreviewIcon::Print, QStringLiteral("Yazdır"), QStringLiteral("Sayfaları yazdır"), [this] { print(); },
        {QKeySequence::Print});
    add("save", PreviewIcon::Save, QStringLiteral("Kaydet"), QStringLiteral("Sayfaları PDF dosyası olarak kaydet"),
        [this] { save(); }, {QKeySequence::Save});
    add("load", PreviewIcon::Open, QStringLiteral("Aç"), QStringLiteral("Kaydedilmiş bir PDF dosyasını aç"),
        [this] {
            // An empty path means the open dialog was cancelled.
            if (const QString path = askFileName(false); !path.isEmpty())
                loadFile(path);
        },
        {QKeySequence::Open});
    bar->addSeparator();
    add("closePreview", PreviewIcon::Close, QStringLiteral("Kapat"), QStringLiteral("Ön izlemeyi kapat"),
        [this] { close(); });
}

void SheetPreview::showPages(std::shared_ptr<const PageSource> pages, Shows shows)
{
    // The zoom mode stays as it was; the page index and the vertical scroll go back to the start,
    // and the title is set again from the new source.
    m_pages = std::move(pages);
    m_shows = shows;
    m_current = 0;
    setWindowTitle(reportTitle());
    m_scroll->verticalScrollBar()->setValue(0);
    updateView();
}

double SheetPreview::zoomFactor() const
{
    if (m_zoom == Zoom::Actual)
        return 1.0;
    if (m_zoom == Zoom::Free)
        return m_freeZoom;
    // Fit and Width depend on the current page's size, so pages of different sizes can give
    // different factors.
    const QSizeF mm = m_pages->pageMillimetres(m_current);
    // maximumViewportSize is the room with no scroll bars shown; the desk is taken off both sides.
    const QSize room = m_scroll->maximumViewportSize() - QSize(2 * PageView::kDesk, 2 * PageView::kDesk);
    // The vertical scroll bar's width is kept free, since a page fitted to the width is usually
    // taller than the window and then shows the bar. Example: 800 pixels of room, a 16-pixel bar
    // and an A4 width of 793.7 pixels at zoom 1 give (800 - 16) / 793.7 ≈ 0.988.
    const double byWidth = (room.width() - m_scroll->verticalScrollBar()->sizeHint().width())
        / (mm.width() / kMmPerInch * m_view->logicalDpiX());
    if (m_zoom == Zoom::Width)
        return std::max(kLeastZoom / 2, byWidth);
    const double byHeight = room.height() / (mm.height() / kMmPerInch * m_view->logicalDpiY());
    // Fit takes the smaller of the two factors, so the whole page shows in both directions.
    return std::max(kLeastZoom / 2, std::min(byWidth, byHeight));
}

void SheetPreview::setZoom(Zoom zoom)
{
    m_zoom = zoom;
    updateView();
}

void SheetPreview::zoomBy(double factor)
{
    // It starts from the factor shown now, so zooming in from Fit at 0.7 gives 0.875, and the
    // result stays between 0.1 and 8.
    m_freeZoom = std::clamp(zoomFactor() * factor, kLeastZoom, kMostZoom);
    m_zoom = Zoom::Free;
    updateView();
}

void SheetPreview::showPage(int index)
{
    // With no pages the range is 0 to max(0, -1) = 0, so the index becomes 0.
    m_current = std::clamp(index, 0, std::max(0, pageCount() - 1));
    updateView();
}

void SheetPreview::loadFile(const QString &path)
{
    showPages(PdfFilePages::read(path), Shows::File); // throws before anything changes
    const QFileInfo file(path);
    // showPages has just reset the title, so the file name is added after it.
    setWindowTitle(QStringLiteral("%1 - %2").arg(reportTitle(), file.fileName()));
    // The folder is remembered only once the file has been read.
    s_lastFolder = file.absolutePath();
}

void SheetPreview::saveFile(const QString &path)
{
    // The folder is recorded before the save runs, so it is kept even when saving throws.
    s_lastFolder = QFileInfo(path).absolutePath();
    m_commands.save(path, m_pages, m_shows);
}

void SheetPreview::makeSheets(int count, std::optional<std::int64_t> firstCard)
{
    // Without a given first card, the program's proposal from sheetsStart is used.
    showPages(m_commands.makeSheets(count, firstCard.value_or(m_commands.sheetsStart().firstCard)), Shows::Sheets);
}

void SheetPreview::showLastBatch()
{
    showPages(m_commands.lastBatch(), Shows::Sheets);
}

bool SheetPreview::askPrintAgain(const QString &said, bool saving)
{
    // A queued answer is used without showing the box.
    if (const std::optional<bool> next = takeNext(s_nextPrintAgainAnswer))
        return *next;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Daha önce basıldı"),
        said + (saving ? QStringLiteral(" Yine de kaydedilsin mi?") : QStringLiteral(" Yine de basılsın mı?")),
        QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("printedBefore"));
    QPushButton *again
        = box.addButton(saving ? QStringLiteral("&Kaydet") : QStringLiteral("&Bas"), QMessageBox::AcceptRole);
    // Vazgeç is the default button, so Enter declines; any outcome other than clicking the first
    // button returns false.
    box.setDefaultButton(box.addButton(QStringLiteral("&Vazgeç"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == again;
}

void SheetPreview::print()
{
    // What is printed depends on m_shows, the source of the pages shown.
    m_commands.print(m_pages, m_shows);
}

void SheetPreview::save()
{
    const QString path = askFileName(true);
    // askReplace is asked only for a non-empty name, and the save runs only if it agrees.
    if (!path.isEmpty() && askReplace(path))
        saveFile(path);
}

void SheetPreview::setNextFileName(const QString &name)
{
    s_nextFileName = name;
}

void SheetPreview::setNextReplaceAnswer(bool replace)
{
    s_nextReplaceAnswer = replace;
}

void SheetPreview::setNextSheetCount(std::optional<int> count, std::optional<qint64> firstCard)
{
    s_nextSheetCount = count;
    s_nextFirstCard = firstCard;
}

void SheetPreview::setNextPrintAgainAnswer(bool again)
{
    s_nextPrintAgainAnswer = again;
}

QString SheetPreview::askFileName(bool save)
{
    const QString filter = QStringLiteral("PDF belgeleri (*.pdf)");
    if (!save) {
        // A queued name is returned as it is; ".pdf" is added only to save names.
        if (const std::optional<QString> next = takeNext(s_nextFileName))
            return *next;
        return QFileDialog::getOpenFileName(this, QStringLiteral("PDF dosyası aç"), s_lastFolder, filter);
    }
    // The question about replacing a file comes after ".pdf" is added, so it
    // is asked whether or not the name was typed with it.
    const std::optional<QString> next = takeNext(s_nextFileName);
    QString name = next ? *next
                        : QFileDialog::getSaveFileName(this, QStringLiteral("PDF olarak kaydet"),
                            s_lastFolder.isEmpty() ? QStringLiteral("kartlar.pdf")
                                                   : QDir(s_lastFolder).filePath(QStringLiteral("kartlar.pdf")),
                            filter, nullptr, QFileDialog::DontConfirmOverwrite);
    // "kartlar" becomes "kartlar.pdf", while "KARTLAR.PDF" is kept as typed because the check
    // ignores case; a cancelled dialog stays empty.
    if (!name.isEmpty() && !name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    return name;
}

bool SheetPreview::askReplace(const QString &path)
{
    // When no file exists, nothing is asked and a queued replace answer stays for a later
    // question.
    if (!QFileInfo::exists(path))
        return true;
    if (const std::optional<bool> next = takeNext(s_nextReplaceAnswer))
        return *next;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("PDF olarak kaydet"),
        QStringLiteral("%1 zaten var.\nYerine bu sayfalar yazılsın mı?").arg(QDir::toNativeSeparators(path)),
        QMessageBox::NoButton, this);
    QPushButton *replace = box.addButton(QStringLiteral("&Değiştir"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QStringLiteral("&Vazgeç"), QMessageBox::RejectRole));
    box.exec();
    return box.clickedButton() == replace;
}

std::optional<SheetPreview::SheetsAsked> SheetPreview::askSheetCount()
{
    const Commands::SheetsStart start = m_commands.sheetsStart();
    // The queued first card is consumed together with the count, even when the count means
    // cancelled.
    if (s_nextSheetCount) {
        const std::optional<int> count = *takeNext(s_nextSheetCount);
        const std::optional<qint64> firstCard = takeNext(s_nextFirstCard);
        if (!count)
            return std::nullopt;
        // An unset queued first card falls back to the program's proposal, as the dialog would
        // propose it.
        return SheetsAsked {*count, firstCard.value_or(start.firstCard)};
    }
    SheetCountDialog dialog(start, this);
    // Cancel, Escape or closing the dialog gives nothing, and no sheets are made.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return SheetsAsked {dialog.count(), dialog.firstCard()};
}

void SheetPreview::scrollByScreen(int direction)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (direction > 0) {
        // Within the page the bar moves by one page step; only at its end does the page turn.
        if (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else if (m_current + 1 < pageCount()) {
            showPage(m_current + 1);
            // After turning forward the view starts at the new page's top, so reading goes on from
            // its beginning.
            bar->setValue(bar->minimum());
        }
    } else {
        if (bar->value() > bar->minimum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        } else if (m_current > 0) {
            showPage(m_current - 1);
            // After turning back the view is placed at the earlier page's bottom, so reading goes
            // on from where it ends.
            bar->setValue(bar->maximum());
        }
    }
}

void SheetPreview::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A new window size changes the room, so Fit and Width zooms are computed again here.
    updateView();
}

void SheetPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: // closes the preview wherever the focus is, unless closing is disabled
        findChild<QAction *>(QStringLiteral("closePreview"))->trigger();
        return;
    case Qt::Key_PageDown:
        // Page keys that reach the window rather than the scroll area turn pages the same way.
        scrollByScreen(1);
        return;
    case Qt::Key_PageUp:
        scrollByScreen(-1);
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void SheetPreview::closeEvent(QCloseEvent *event)
{
    // The window's close box follows the close command.
    if (!findChild<QAction *>(QStringLiteral("closePreview"))->isEnabled()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void SheetPreview::setOutputBusy(bool busy)
{
    // Each name must match an object name given in createActions, since findChild's result is used
    // without a check here.
    for (const char *name : {"print", "save", "load", "makeSheets", "lastBatch", "printerSetup", "closePreview"})
        findChild<QAction *>(QString::fromLatin1(name))->setEnabled(!busy);
}

bool SheetPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Page keys are taken here, before QScrollArea scrolls by them, so that at a page's end they
    // turn the page as well.
    if (watched == m_scroll && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            scrollByScreen(key == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
    }
    // Only Ctrl+wheel zooms; a plain wheel goes on to the scroll area's own scrolling.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One notch of 120 gives ×1.25; a fine-grained delta of 30 is a quarter notch and
            // gives 1.25^0.25 ≈ ×1.057, and a negative delta zooms out.
            const double notches = wheel->angleDelta().y() / double(kWheelNotch);
            // A wheel event with no vertical delta changes nothing, but with Ctrl held it is still
            // consumed.
            if (notches != 0)
                zoomBy(std::pow(kZoomStep, notches));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void SheetPreview::updateView()
{
    const double zoom = zoomFactor();
    m_view->setPage(m_pages, m_current, zoom);
    const bool first = m_current == 0;
    // The ">=" makes a source with zero pages count as both first and last, so all four page
    // buttons are disabled.
    const bool last = m_current + 1 >= pageCount();
    for (const auto &[name, enabled] : {std::pair {"firstPage", !first}, std::pair {"previousPage", !first},
             std::pair {"nextPage", !last}, std::pair {"lastPage", !last}})
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    // A free zoom matches none of these modes, so all three buttons are unchecked.
    for (const auto &[name, mode] :
        {std::pair {"zoomFit", Zoom::Fit}, std::pair {"zoomWidth", Zoom::Width}, std::pair {"zoom100", Zoom::Actual}})
        if (auto *action = findChild<QAction *>(QString::fromLatin1(name)))
            action->setChecked(m_zoom == mode);
    // Pages are counted from 0 inside and shown from 1, e.g. "Sayfa 1 / 3".
    m_pageStatus->setText(QStringLiteral("Sayfa %1 / %2").arg(m_current + 1).arg(pageCount()));
    // The first % is literal and %1 takes the number, so a zoom of 1.25 reads "Yakınlık: %125".
    m_zoomStatus->setText(QStringLiteral("Yakınlık: %%1").arg(qRound(zoom * 100)));
}

} // namespace zarneko
