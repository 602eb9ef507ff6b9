// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The card maker's outputs and the register of printed cards, printed through
// a CUPS scheduler of the test's own: each output leaves one entry that makes
// its cards again, the preview continues the series and asks before printing
// cards printed before, and the last batch prints whole.
#include "base/command_edge.h"
#include "card/card_cursor.h"
#include "card/run_origin.h"
#include "private_cups.h"
#include "register/print_register.h"
#include "sheet/font_substitutes.h"
#include "sheet/sheet_pages.h"
#include "sheet_ui/sheet_preview.h"
#include "ui/card_log_grid.h"
#include "ui/main_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zarneko;

namespace {

// The sixteen texts a slot shows on screen and on the sheet: A1 to C5, number.
QStringList shownOnSheet(CardSheet &sheet, int slot)
{
    const QString digit = slot == 1 ? QString() : QString::number(slot - 1);
    QStringList texts;
    for (const char *row : {"a", "b", "c"})
        for (int k = 1; k <= 5; ++k)
            texts << sheet.caption(QStringLiteral("K%1%2%3").arg(QLatin1String(row), digit).arg(k));
    texts << sheet.caption(slot == 1 ? QStringLiteral("KNo") : QStringLiteral("KNo%1").arg(slot - 1));
    return texts;
}

QStringList texts(const Card &card)
{
    QStringList out;
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC})
        for (int n : *row)
            out << QString::number(n);
    out << QString::number(card.number);
    return out;
}

} // namespace

class TestWindowRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::PrivateCups::installed())
            QSKIP("no CUPS scheduler installed");
        QString failure;
        QVERIFY2(m_cups.start(&failure), qPrintable(failure));
        QVERIFY2(m_cups.addQueue(true, &failure), qPrintable(failure));
        registerFontSubstitutes();
    }

    void init()
    {
        m_data.emplace();
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
        m_window = std::make_unique<TForm1>(m_random);
    }

    void cleanup()
    {
        m_window.reset();
        m_random = CardRandom([this] { return m_now; });
    }

    // "Yazdır" prints without asking and records what is on the sheet, with
    // and without "Rand"; a "Rand" entry makes exactly the printed cards again.
    void windowPrintIsRecorded_data()
    {
        QTest::addColumn<bool>("rand");
        QTest::newRow("fixed series") << false;
        QTest::newRow("rand") << true;
    }
    void windowPrintIsRecorded()
    {
        QFETCH(bool, rand);
        m_window->findChild<QCheckBox *>("CheckBox1")->setChecked(rand);
        for (int set = 0; set < 3; ++set) {
            ++m_now; // a new second: "Rand" seeds afresh
            m_window->Button2Click();
        }
        for (int time = 0; time < 2; ++time) { // the second time, as before: no question
            const int before = int(m_cups.jobsDone().size());
            m_window->Button4Click();
            m_cups.waitForJob(before);
            QTRY_COMPARE(entries().size(), std::size_t(time + 1));
        }
        const RegisterEntry entry = entries().back();
        QCOMPARE(entry.firstCard(), 9);
        QCOMPARE(entry.lastCard(), 12);
        QCOMPARE(entry.fixedSeries, !rand);
        QCOMPARE(entry.where, test::PrivateCups::kQueue);
        QCOMPARE(entry.source, "Zarneko Yazdır");
        const CardSet set = replayedSets(entry.cards).front();
        for (int slot = 1; slot <= 4; ++slot)
            QCOMPARE(texts(set[std::size_t(slot - 1)]), shownOnSheet(m_window->sheet(), slot));
    }

    // The preview's sheets start after the cards printed so far, a save is
    // recorded, and printing the same cards again asks first.
    void previewContinuesAndAsks()
    {
        SheetPreview *preview = openPreview();
        QVERIFY(preview);
        SheetPreview::setNextSheetCount(25);
        preview->findChild<QAction *>("makeSheets")->trigger();
        const QString pdf = m_data->filePath("kartlar.pdf");
        SheetPreview::setNextFileName(pdf);
        preview->findChild<QAction *>("save")->trigger();
        QTRY_COMPARE(entries().size(), std::size_t(1));
        QCOMPARE(entries().front().firstCard(), 1);
        QCOMPARE(entries().front().lastCard(), 100);
        QCOMPARE(entries().front().where, pdf);
        QCOMPARE(entries().front().output, OutputKind::PdfFile);

        // Proposed next: card 101, and the sheets made from there are the
        // series walked on from card 1.
        SheetPreview::setNextSheetCount(2);
        preview->findChild<QAction *>("makeSheets")->trigger();
        const auto &pages = dynamic_cast<const SheetPages &>(preview->pages());
        QCOMPARE(pages.cards()->firstCard, 101);
        QCOMPARE(pages.page(1).captions.value("KNo3"), "108");
        QCOMPARE(replayedSets(*pages.cards())[1][3], CardCursor::card(108));

        // Cards 1-100 again: asked, and "no" prints nothing.
        SheetPreview::setNextSheetCount(25, 1);
        preview->findChild<QAction *>("makeSheets")->trigger();
        const int before = int(m_cups.jobsDone().size());
        SheetPreview::setNextPrintAgainAnswer(false);
        preview->findChild<QAction *>("print")->trigger();
        m_cups.waitUntilIdle();
        QCOMPARE(int(m_cups.jobsDone().size()), before);
        QCOMPARE(entries().size(), std::size_t(1));
        SheetPreview::setNextPrintAgainAnswer(true);
        preview->findChild<QAction *>("print")->trigger();
        m_cups.waitForJob(before);
        QTRY_COMPARE(entries().size(), std::size_t(2));
        QCOMPARE(entries().back().source, "Zarneko ön izleme");
        QCOMPARE(entries().back().firstCard(), 1);
    }

    // After "Başlat" with 100, the preview prints the batch's 25 sets, page
    // k being set k as the log lists it.
    void lastBatchPrintsWhole()
    {
        m_window->findChild<QLineEdit *>("Edit1")->setText("100");
        m_window->Button1Click();
        SheetPreview *preview = openPreview();
        QVERIFY(preview);
        preview->findChild<QAction *>("lastBatch")->trigger();
        QCOMPARE(preview->pageCount(), 25);
        const auto &pages = dynamic_cast<const SheetPages &>(preview->pages());
        const auto *log = m_window->findChild<CardLogGrid *>("StringGrid1");
        for (int k = 1; k <= 25; ++k) {
            QCOMPARE(pages.page(k - 1).captions.value("KNo3"), log->cellText(0, 4 * k - 1));
            QCOMPARE(pages.page(k - 1).captions.value("Kc35"), log->cellText(5, 4 * k));
        }
        const int before = int(m_cups.jobsDone().size());
        preview->findChild<QAction *>("print")->trigger();
        m_cups.waitForJob(before);
        QString info;
        m_cups.run("pdfinfo", {m_cups.path("out/job.pdf")}, &info);
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+25\\n")), qPrintable(info));
        QTRY_COMPARE(entries().size(), std::size_t(1));
        QCOMPARE(entries().front().firstCard(), 1);
        QCOMPARE(entries().front().sheets(), 25);
    }

    // "Çok sayfa" takes every card number of the series as its first card,
    // typed into its field; a run that would go past the last card number
    // is refused whole with the card core's message: no set is made, in the
    // preview or in the main window.
    void manySheetsUpToTheLastCard()
    {
        QString failure;
        setFailureReporter([&](const QString &message) { failure = message; });
        SheetPreview *preview = openPreview();
        QVERIFY(preview);
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            auto *first = dialog->findChild<QAbstractSpinBox *>("firstCard");
            first->selectAll();
            QTest::keyClicks(first, "9999999997");
            dialog->findChild<QSpinBox *>("count")->setValue(1);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        preview->findChild<QAction *>("makeSheets")->trigger();
        QCOMPARE(failure, QString());
        QCOMPARE(preview->pageCount(), 1);
        const auto *pages = &dynamic_cast<const SheetPages &>(preview->pages());
        QCOMPARE(pages->cards()->firstCard, 9999999997);
        QCOMPARE(pages->page(0).captions.value("KNo3"), "10000000000");
        QCOMPARE(replayedSets(*pages->cards())[0][3], CardCursor::card(10000000000));
        QCOMPARE(m_window->sheet().caption("KNo3"), "10000000000");

        SheetPreview::setNextSheetCount(3, 9999999993);
        preview->findChild<QAction *>("makeSheets")->trigger();
        setFailureReporter({});
        QCOMPARE(failure,
            "Kart numaraları en çok 10000000000 olabilir: 3 set daha yapılamaz, en çok 2 set (8 kart) daha "
            "yapılabilir.");
        QCOMPARE(&dynamic_cast<const SheetPages &>(preview->pages()), pages);
        QCOMPARE(m_window->sheet().caption("KNo3"), "10000000000");
    }

private:
    SheetPreview *openPreview()
    {
        m_window->Button3Click();
        if (!QTest::qWaitFor([this] { return m_window->findChild<SheetPreview *>() != nullptr; }, 20'000))
            return nullptr;
        return m_window->findChild<SheetPreview *>();
    }

    std::vector<RegisterEntry> entries() const { return PrintRegister().entries(); }

    test::PrivateCups m_cups;
    std::optional<QTemporaryDir> m_data;
    std::int64_t m_now = 1797292800;
    CardRandom m_random {[this] { return m_now; }};
    std::unique_ptr<TForm1> m_window;
};

QTEST_MAIN(TestWindowRegister)
#include "tst_window_register.moc"
