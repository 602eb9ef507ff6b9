// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/page_source.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QLabel;
class QScrollArea;

namespace zarneko {

class PageView;

// The preview window: shows pages one at a time, zooms and pages through
// them, makes many new sheets at once, prints, saves the pages to a PDF file
// and views saved ones. Not modal; it deletes itself when closed.
class SheetPreview : public QMainWindow
{
    Q_OBJECT
public:
    enum class Zoom { Fit, Actual, Width, Free };
    // Where the pages shown come from; it decides what printing prints.
    enum class Shows {
        Sheet, // the sheet when the preview opened: printing prints the sheet as it is then
        Sheets, // sets made in the preview: printing prints them
        File, // a saved file: printing prints that file
    };

    // What the preview's output commands ask of the program: making sets,
    // printing and saving belong to the sheet's output, which runs them as
    // jobs and disables the preview's conflicting commands meanwhile
    // (setOutputBusy). Failures are ProgramErrors.
    class Commands
    {
    public:
        // Where new sheets start unless the operator says otherwise, and the
        // words that say why ("101 (1–100 14 Aralık'ta basıldı)").
        struct SheetsStart
        {
            std::int64_t firstCard = 1;
            QString why;
        };
        virtual SheetsStart sheetsStart() = 0;
        // Makes that many new sets from the set of card `firstCard` on, one
        // page each.
        virtual std::shared_ptr<const PageSource> makeSheets(int count, std::int64_t firstCard) = 0;
        // The sets the last batch made, one page each.
        virtual std::shared_ptr<const PageSource> lastBatch() = 0;
        virtual void print(std::shared_ptr<const PageSource> pages, Shows shows) = 0;
        virtual void save(const QString &path, std::shared_ptr<const PageSource> pages, Shows shows) = 0;
        virtual void setUpPrinter(QWidget *parent) = 0;

    protected:
        ~Commands() = default;
    };

    SheetPreview(std::shared_ptr<const PageSource> pages, Commands &commands, QWidget *parent);
    ~SheetPreview() override;

    void showPages(std::shared_ptr<const PageSource> pages, Shows shows);
    const PageSource &pages() const { return *m_pages; }
    const std::shared_ptr<const PageSource> &sharedPages() const { return m_pages; }
    Shows shows() const { return m_shows; }
    int pageCount() const { return m_pages->pageCount(); }
    int currentPage() const { return m_current; } // from 0
    double zoomFactor() const; // 1.0 is the paper's real size
    Zoom zoomMode() const { return m_zoom; }

    // Reads a saved file and shows its pages; throws ProgramError and keeps
    // the pages shown when the file is broken or foreign.
    void loadFile(const QString &path);
    // Saves the pages shown.
    void saveFile(const QString &path);
    // Makes that many new sheets and shows them, from the card proposed or
    // the one given.
    void makeSheets(int count, std::optional<std::int64_t> firstCard = std::nullopt);
    // Shows the sheets of the last batch.
    void showLastBatch();
    // Asks whether to print (or save) cards printed before; `said` names them.
    bool askPrintAgain(const QString &said, bool saving);

    // Test seams: the next file dialog returns this name instead of opening,
    // the next question about replacing a file gets this answer, the next
    // question for a number of sheets gets this number (none: cancelled)
    // and keeps the first card proposed unless one is set, and the next
    // question about cards printed before gets this answer.
    static void setNextFileName(const QString &name);
    static void setNextReplaceAnswer(bool replace);
    static void setNextSheetCount(std::optional<int> count, std::optional<qint64> firstCard = std::nullopt);
    static void setNextPrintAgainAnswer(bool again);

public slots:
    // While an output runs, the commands that would conflict with it are
    // disabled: print, save, open, many sheets, printer setup and close.
    void setOutputBusy(bool busy);
    void setZoom(zarneko::SheetPreview::Zoom zoom);
    void zoomBy(double factor);
    void showPage(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    QString askFileName(bool save);
    bool askReplace(const QString &path);
    struct SheetsAsked
    {
        int count = 1;
        std::int64_t firstCard = 1;
    };
    std::optional<SheetsAsked> askSheetCount();
    void print();
    void save();
    // Scrolls by a screenful; at the page's end it turns the page.
    void scrollByScreen(int direction);
    void updateView();

    std::shared_ptr<const PageSource> m_pages;
    Shows m_shows = Shows::Sheet;
    Commands &m_commands;
    int m_current = 0;
    Zoom m_zoom = Zoom::Width;
    double m_freeZoom = 1.0;
    QScrollArea *m_scroll;
    PageView *m_view;
    QLabel *m_pageStatus;
    QLabel *m_zoomStatus;
};

} // namespace zarneko
