// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller with the register of printed cards: entries chosen from the
// list play beside typed ranges, cards printed with "Rand" are made again
// for the winners and the claim check, a card number taken twice is refused
// naming both prints, the game survives a restart without the register, and
// a register that cannot be read leaves typed ranges working.
#include "base/command_edge.h"
#include "caller/caller_window.h"
#include "caller/card_picture.h"
#include "caller/scaled_image.h"
#include "card/card_cursor.h"
#include "file_bytes.h"
#include "printed_runs.h"
#include "register/print_register.h"
#include "shell/error_box.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zarneko;

namespace {

// A voice that says nothing.
class SilentVoice : public Voice
{
public:
    void speak(const QString &, int, bool) override { }
    QString unavailable() const override { return {}; }
};

const QString kTakenTwiceTail
    = QStringLiteral(" Bu numaralarda iki ayrı kart var; bir numara oyunda tek bir kartın olabilir: birini seçimden "
                     "çıkarın.");

} // namespace

class TestCallerPrinted : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsChosenEntriesBesideTypedRanges();
    void refusesACardNumberTakenTwice_data();
    void refusesACardNumberTakenTwice();
    void survivesARestartWithoutTheRegister();
    void registerThatCannotBeRead_data();
    void registerThatCannotBeRead();
    void listOfEntries();

private:
    template <typename T = QWidget> T *child(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    QString text(const QString &labelName) const { return child<QLabel>(labelName)->text(); }
    QString message() const { return text(QStringLiteral("message")); }
    void type(const QString &field, const QString &text) { child<QLineEdit>(field)->setText(text); }
    void press(const QString &button) { child<QPushButton>(button)->click(); }
    void openWindow();
    // Chooses these entries (indexes, oldest first) in the list.
    void choose(const PrintedChoice &entries);
    // Records an entry printed at `when` (14 December 2026, UTC).
    RegisterEntry record(const RunOrigin &cards, const QTime &when, const QString &printer = QStringLiteral("Ofis"));
    QString registerPath() const { return m_dir->filePath(QStringLiteral("data/zarneko/basilan-kartlar.sqlite")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CallerWindow> m_window;
    std::optional<PrintedChoice> m_choice; // the list's answer
    std::vector<RegisterEntry> m_offered; // what the list showed
    PrintedChoice m_chosenBefore; // what it showed chosen
    QList<bool> m_answers;
    QStringList m_asked;
    QStringList m_errorBoxes;
};

void TestCallerPrinted::initTestCase()
{
    ErrorBox::setPresenter(
        [this](const QString &caption, const QString &text) { m_errorBoxes << caption + QStringLiteral(": ") + text; });
    setFailureReporter([](const QString &message) { ErrorBox::show(message); });
}

void TestCallerPrinted::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("data"))));
    QCOMPARE(PrintRegister::defaultPath(), registerPath());
    m_choice.reset();
    m_offered.clear();
    m_answers.clear();
    m_asked.clear();
    m_errorBoxes.clear();
    openWindow();
}

void TestCallerPrinted::cleanup()
{
    m_window.reset();
    QVERIFY2(m_errorBoxes.isEmpty() || QTest::currentTestFailed(), qPrintable(m_errorBoxes.join(u'\n')));
}

void TestCallerPrinted::openWindow()
{
    CallerDialogs dialogs {
        [this](QWidget *, const QString &question, bool yesByDefault) {
            m_asked << question;
            return m_answers.isEmpty() ? yesByDefault : m_answers.takeFirst();
        },
        [](QWidget *, const QString &) {},
        [this](QWidget *, const std::vector<RegisterEntry> &entries, const PrintedChoice &chosen) {
            m_offered = entries;
            m_chosenBefore = chosen;
            return m_choice;
        },
    };
    m_window = std::make_unique<CallerWindow>(GameFile(m_dir->filePath(QStringLiteral("share/oyun.zcek"))), dialogs,
        CallerRoom {
            CallerSettings(m_dir->filePath(QStringLiteral("config/ayarlar.conf"))), std::make_unique<SilentVoice>()});
    m_window->show();
}

void TestCallerPrinted::choose(const PrintedChoice &entries)
{
    m_choice = entries;
    press(QStringLiteral("printedButton"));
}

RegisterEntry TestCallerPrinted::record(const RunOrigin &cards, const QTime &when, const QString &printer)
{
    RegisterEntry entry = RegisterEntry::of(cards, OutputKind::Printer, printer, QStringLiteral("Ön izleme"));
    entry.when = QDateTime(QDate(2026, 12, 14), when, Qt::UTC);
    PrintRegister(registerPath()).record(entry);
    return entry;
}

// Entries chosen from the list play beside a typed range: the fixed series'
// cards by their numbers, the "Rand" cards as they were printed, in the
// winners and in the claim check's picture.
void TestCallerPrinted::playsChosenEntriesBesideTypedRanges()
{
    record(RunOrigin::ofFixedSeries(1, 25), QTime(20, 0));
    const PrintedWithRand printed = printWithRand(101, 25, 1797292800, QString());
    record(printed.run.origin, QTime(21, 5));
    record(RunOrigin::ofFixedSeries(201, 25), QTime(21, 30));

    choose({0, 1});
    QCOMPARE(m_offered.size(), std::size_t(3));
    QCOMPARE(m_offered[1].cards, printed.run.origin);
    QCOMPARE(m_chosenBefore, PrintedChoice {});
    QCOMPARE(message(), QStringLiteral("Seçilen baskılar \"Yeni oyun\" ile oyuna girer."));
    QCOMPARE(child(QStringLiteral("seriesNote"))->toolTip(),
        QStringLiteral("1–100 14 Aralık 20:00 (sabit seri)\n101–200 14 Aralık 21:05 (Rand)"));
    QVERIFY(text(QStringLiteral("seriesNote")).startsWith(QStringLiteral("Kayıttan 2 baskı, 200 kart")));

    // The typed range touches the fixed entry and overlaps none of the Rand cards.
    type(QStringLiteral("cardsEdit"), QStringLiteral("50-100, 301-400"));
    press(QStringLiteral("newGameButton"));
    QCOMPARE(message(), QStringLiteral("Yeni oyun başladı."));
    const GameState &game = *m_window->game();
    QCOMPARE(game.cards().count(), 300);
    QCOMPARE(child<QLineEdit>(QStringLiteral("cardsEdit"))->text(), QStringLiteral("1-100, 301-400"));
    QVERIFY(text(QStringLiteral("gameSummary")).contains(QStringLiteral("101-200 (Rand)")));
    QVERIFY(
        child(QStringLiteral("gameSummary"))->toolTip().contains(QStringLiteral("101-200 (14 Aralık 21:05 (Rand))")));

    // Card 118's rows called: the card printed with "Rand" completes them.
    const Card &card = printed.cards[17];
    QVERIFY(card != CardCursor::card(118));
    for (const CardRow &row : {card.rowA, card.rowB, card.rowC})
        for (int number : row) {
            type(QStringLiteral("numberEdit"), QString::number(number));
            press(QStringLiteral("markButton"));
        }
    QVERIFY(
        std::ranges::find(game.winners(Stage::FullCard), 118, &Winner::card) != game.winners(Stage::FullCard).end());
    type(QStringLiteral("claimEdit"), QStringLiteral("118"));
    press(QStringLiteral("claimButton"));
    QCOMPARE(child<ScaledImage>(QStringLiteral("claimPicture"))->image(), cardPicture(card, game.called(), 1000));
    QVERIFY(text(QStringLiteral("claimResult")).startsWith(QStringLiteral("Kart 118: çinko ")));

    // The list shows the Rand entry chosen; the fixed one is in the typed ranges now.
    m_choice.reset();
    press(QStringLiteral("printedButton"));
    QCOMPARE(m_chosenBefore, PrintedChoice {1});
}

void TestCallerPrinted::refusesACardNumberTakenTwice_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<PrintedChoice>("chosen");
    QTest::addColumn<QString>("message");
    QTest::newRow("a Rand run and a fixed run")
        << "" << PrintedChoice {0, 1}
        << QStringLiteral("Kart 1–100 iki kez seçildi: 14 Aralık 21:05 (Rand) ve 14 Aralık 22:12 (sabit seri).")
            + kTakenTwiceTail;
    QTest::newRow("a typed range over a Rand run")
        << "90-120" << PrintedChoice {0}
        << QStringLiteral("Kart 90–100 iki kez seçildi: 14 Aralık 21:05 (Rand) ve yazılan 90-120.") + kTakenTwiceTail;
}
// Said when the entries are chosen and again at "Yeni oyun"; the game
// played stays as it was.
void TestCallerPrinted::refusesACardNumberTakenTwice()
{
    QFETCH(QString, typed);
    QFETCH(PrintedChoice, chosen);
    QFETCH(QString, message);
    record(printWithRand(1, 25, 1797292800, QString()).run.origin, QTime(21, 5));
    record(RunOrigin::ofFixedSeries(1, 25), QTime(22, 12));
    type(QStringLiteral("cardsEdit"), QStringLiteral("501-600"));
    press(QStringLiteral("newGameButton"));
    type(QStringLiteral("numberEdit"), QStringLiteral("7"));
    press(QStringLiteral("markButton"));
    const GameRecord before = m_window->game()->record();

    choose(chosen);
    if (chosen.size() > 1)
        QCOMPARE(this->message(), message);
    type(QStringLiteral("cardsEdit"), typed);
    press(QStringLiteral("newGameButton"));
    QCOMPARE(this->message(), message);
    QVERIFY(m_window->game()->record() == before);
    QCOMPARE(m_asked, QStringList {});
}

// The game is saved with what it takes to make its "Rand" cards again: a
// new window goes on with it after the register is gone.
void TestCallerPrinted::survivesARestartWithoutTheRegister()
{
    const PrintedWithRand printed = printWithRand(1001, 250, 1797292800, QString());
    record(printed.run.origin, QTime(21, 5));
    choose({0});
    type(QStringLiteral("cardsEdit"), QString());
    press(QStringLiteral("newGameButton"));
    for (int number : {5, 17, 33, 48, 61, 72, 90, 11, 24, 39}) {
        type(QStringLiteral("numberEdit"), QString::number(number));
        press(QStringLiteral("markButton"));
    }
    const GameRecord played = m_window->game()->record();
    QCOMPARE(played.cards.runs().size(), std::size_t(1));

    m_window.reset();
    QVERIFY(QFile::remove(registerPath()));
    openWindow();
    m_window->offerSavedGame();
    QCOMPARE(m_asked.size(), 1);
    QVERIFY2(m_asked[0].contains(QStringLiteral("1001-2000 (14 Aralık 21:05 (Rand))")), qPrintable(m_asked[0]));
    QVERIFY(m_window->game()->record() == played);
    for (const Card &card : {printed.cards.front(), printed.cards[555], printed.cards.back()})
        QCOMPARE(m_window->game()->card(card.number), card);
    QVERIFY(text(QStringLiteral("seriesNote")).startsWith(QStringLiteral("Kayıttan 1 baskı, 1.000 kart")));
}

void TestCallerPrinted::registerThatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // of the register file; none: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("none yet") << QByteArray()
                              << "Basılan kartların kaydında henüz bir baskı yok (%1). Kart numaralarını yazın.";
    QTest::newRow("damaged") << QByteArray(4096, 'x')
                             << "Basılan kartların kaydı (%1) açılamadı: bu dosya bir kayıt dosyası değil. Kart "
                                "numaraları yazılarak oyun yine başlar.";
}
// Said at the window's foot; the file is left as it is (the caller never
// writes the register), and typed ranges still start a game.
void TestCallerPrinted::registerThatCannotBeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    if (!bytes.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(registerPath()).absolutePath()));
        writeAll(registerPath(), bytes);
    }
    choose({0});
    QCOMPARE(this->message(), message.arg(registerPath()));
    QVERIFY(m_offered.empty());
    QCOMPARE(QFile::exists(registerPath()), !bytes.isEmpty());
    if (!bytes.isEmpty())
        QCOMPARE(readAll(registerPath()), bytes);
    QCOMPARE(QDir(QFileInfo(registerPath()).absolutePath()).entryList(QDir::Files).size(), bytes.isEmpty() ? 0 : 1);
    type(QStringLiteral("cardsEdit"), QStringLiteral("1-400"));
    press(QStringLiteral("newGameButton"));
    QCOMPARE(m_window->game()->cards().count(), 400);
}

// The list itself: newest first, each entry's date, cards, sheets, series
// and printer; those chosen before are chosen; "Hepsi" chooses all, and
// cancelling chooses nothing new.
void TestCallerPrinted::listOfEntries()
{
    std::vector<RegisterEntry> entries {record(RunOrigin::ofFixedSeries(1, 25), QTime(20, 0)),
        record(printWithRand(101, 2, 1797292800, QString()).run.origin, QTime(21, 5), QStringLiteral("Salon"))};
    QTableWidget *shown = nullptr;
    QStringList rows;
    QList<int> selected;
    const auto answer = [&](const char *button) {
        QTimer::singleShot(0, [&, button]() mutable {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shown = dialog->findChild<QTableWidget *>(QStringLiteral("entries"));
            rows.clear();
            selected.clear();
            for (int row = 0; row < shown->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < shown->columnCount(); ++column)
                    cells << shown->item(row, column)->text();
                rows << cells.join(QStringLiteral(" | "));
            }
            for (const QModelIndex &index : shown->selectionModel()->selectedRows())
                selected << index.row();
            if (qstrcmp(button, "allButton") == 0) {
                dialog->findChild<QPushButton *>(QStringLiteral("allButton"))->click();
                button = "takeButton";
            }
            dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    };
    answer("cancelButton");
    QCOMPARE(choosePrintedCards(m_window.get(), entries, {1}), std::nullopt);
    QCOMPARE(rows,
        (QStringList {QStringLiteral("14 Aralık 2026 21:05 | 101–108 | 2 | Rand | yazıcı Salon"),
            QStringLiteral("14 Aralık 2026 20:00 | 1–100 | 25 | sabit seri | yazıcı Ofis")}));
    QCOMPARE(selected, QList<int> {0});
    answer("takeButton");
    QCOMPARE(choosePrintedCards(m_window.get(), entries, {0}), PrintedChoice {0});
    answer("allButton");
    QCOMPARE(choosePrintedCards(m_window.get(), entries, {}), (PrintedChoice {0, 1}));
}

QTEST_MAIN(TestCallerPrinted)
#include "tst_caller_printed.moc"
