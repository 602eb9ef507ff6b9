// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller window driven as the organiser drives it: games started, numbers
// called and taken back, claims checked, bad input refused, the saved game
// offered again, a damaged one reported.
#include "base/command_edge.h"
#include "caller/caller_window.h"
#include "caller/card_picture.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "caller/scaled_image.h"
#include "card/card_cursor.h"
#include "file_bytes.h"
#include "sheet/font_substitutes.h"
#include "shell/error_box.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace zarneko;

namespace {

const QString kNeedsAGame = QStringLiteral("Önce oyundaki kartları yazıp \"Yeni oyun\" ile oyunu başlatın.");
// Card 1 of the series, row by row.
const std::vector<int> kCardOne {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 5, 25, 40, 62, 84};

} // namespace

class TestCallerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opens();
    void playsToTheFirstFullCard();
    void refusesBadInput_data();
    void refusesBadInput();
    void needsAGameFirst_data();
    void needsAGameFirst();
    void undoRestoresEveryEarlierState();
    void drawsEveryNumberOnce();
    void newGameAsksFirst_data();
    void newGameAsksFirst();
    void continuesTheSavedGame();
    void savedGameSetAside();
    void saveCutAtEveryByte();
    void claimCheck();
    void saveFailureShowsTheErrorBox();
    void scalesWithTheWindow_data();
    void scalesWithTheWindow();
    void fullScreen();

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
    bool messageIsAProblem() const;
    void type(const QString &field, const QString &text) { child<QLineEdit>(field)->setText(text); }
    void press(const QString &button) { child<QPushButton>(button)->click(); }
    void startGame(const QString &ranges);
    void callNumber(int number);
    void openWindow();
    QString savePath() const { return m_dir->filePath(QStringLiteral("share/oyun.zcek")); }
    GameRecord saved() const { return decodeGame(readAll(savePath())); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<bool> m_answers; // answers to the next questions; then the default
    QStringList m_asked;
    QList<bool> m_defaults;
    QStringList m_told;
    QStringList m_errorBoxes;
    std::unique_ptr<CallerWindow> m_window;
};

void TestCallerWindow::initTestCase()
{
    registerFontSubstitutes();
    ErrorBox::setCaption(QStringLiteral("Zarneko Çekiliş"));
    ErrorBox::setPresenter(
        [this](const QString &caption, const QString &text) { m_errorBoxes << caption + QStringLiteral(": ") + text; });
    // As the application shell does, without waiting for the event loop.
    setFailureReporter([](const QString &message) { ErrorBox::show(message); });
}

void TestCallerWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_answers.clear();
    m_asked.clear();
    m_defaults.clear();
    m_told.clear();
    m_errorBoxes.clear();
    openWindow();
}

void TestCallerWindow::cleanup()
{
    m_window.reset();
    QVERIFY2(m_errorBoxes.isEmpty() || QTest::currentTestFailed()
            || QTest::currentTestFunction() == QByteArrayLiteral("saveFailureShowsTheErrorBox"),
        qPrintable(m_errorBoxes.join(u'\n')));
}

void TestCallerWindow::openWindow()
{
    CallerDialogs dialogs {
        [this](QWidget *, const QString &question, bool yesByDefault) {
            m_asked << question;
            m_defaults << yesByDefault;
            return m_answers.isEmpty() ? yesByDefault : m_answers.takeFirst();
        },
        [this](QWidget *, const QString &notice) { m_told << notice; },
    };
    m_window = std::make_unique<CallerWindow>(GameFile(savePath()), dialogs);
    m_window->show();
}

bool TestCallerWindow::messageIsAProblem() const
{
    const QLabel *label = child<QLabel>(QStringLiteral("message"));
    return label->palette().color(QPalette::WindowText) != m_window->palette().color(QPalette::WindowText);
}

void TestCallerWindow::startGame(const QString &ranges)
{
    type(QStringLiteral("cardsEdit"), ranges);
    press(QStringLiteral("newGameButton"));
}

void TestCallerWindow::callNumber(int number)
{
    type(QStringLiteral("numberEdit"), QString::number(number));
    press(QStringLiteral("markButton"));
}

void TestCallerWindow::opens()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Zarneko Çekiliş"));
    QCOMPARE(child<QPushButton>(QStringLiteral("drawButton"))->text(), QStringLiteral("Sayı çek"));
    QCOMPARE(child<QPushButton>(QStringLiteral("undoButton"))->text(), QStringLiteral("Geri al"));
    QVERIFY(
        text(QStringLiteral("seriesNote")).contains(QStringLiteral("Yalnızca sabit seriden kartlar oyunda olabilir")));
    QVERIFY(text(QStringLiteral("seriesNote")).contains(QStringLiteral("\"Rand\" işaretlenmeden")));
    QCOMPARE(text(QStringLiteral("gameSummary")), QStringLiteral("Oyun başlamadı."));
    QVERIFY(!m_window->game());
    QVERIFY(!QFile::exists(savePath()));
}

// Card 1's numbers called row by row: çinko at the 5th, ikinci çinko at the
// 10th, tombala at the 15th call, each shown as the first of its stage; the
// board, the last number, the count and the history follow every call, and
// the saved game after every call is the game.
void TestCallerWindow::playsToTheFirstFullCard()
{
    startGame(QStringLiteral("1-400"));
    QVERIFY(m_window->game());
    QCOMPARE(text(QStringLiteral("gameSummary")), QStringLiteral("Oyunda 400 kart: 1-400"));
    QCOMPARE(message(), QStringLiteral("Yeni oyun başladı."));
    QVERIFY(saved() == m_window->game()->record());

    QStringList history;
    for (int number : kCardOne) {
        callNumber(number);
        history << QString::number(number);
        const GameState &game = *m_window->game();
        QCOMPARE(game.calls().back(), number);
        QVERIFY(saved() == game.record());
        QCOMPARE(child<NumberBoard>(QStringLiteral("board"))->called(), game.called());
        QCOMPARE(child<NumberBoard>(QStringLiteral("board"))->last(), number);
        QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QString::number(number));
        QCOMPARE(text(QStringLiteral("history")), QStringLiteral("Çekilenler: ") + history.join(QStringLiteral(", ")));
        QCOMPARE(text(QStringLiteral("callCount")),
            QStringLiteral("%1 sayı çekildi, %2 kaldı").arg(history.size()).arg(90 - history.size()));
        QVERIFY(child<QLineEdit>(QStringLiteral("numberEdit"))->text().isEmpty());
        for (Stage stage : kStages)
            QCOMPARE(child<QTableView>(QStringLiteral("%1List").arg(QLatin1String(
                                           std::array {"firstRow", "twoRows", "fullCard"}[std::size_t(stage) - 1])))
                         ->model()
                         ->rowCount(),
                int(game.winners(stage).size()));
    }
    const GameState &game = *m_window->game();
    QCOMPARE(game.winners(Stage::FullCard), (std::vector<Winner> {{1, 15}}));
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 1 kart"));
    QCOMPARE(text(QStringLiteral("fullCardFirst")), QStringLiteral("İlk: Kart 1 · 15.\u00a0sayıda"));
    QVERIFY(text(QStringLiteral("twoRowsFirst")).startsWith(QStringLiteral("İlk: Kart 1")));
    QVERIFY(text(QStringLiteral("twoRowsFirst")).endsWith(QStringLiteral(" · 10.\u00a0sayıda")));
    QVERIFY(text(QStringLiteral("firstRowFirst")).endsWith(QStringLiteral(" · 5.\u00a0sayıda")));
    const QModelIndex top = child<QTableView>(QStringLiteral("fullCardList"))->model()->index(0, 0);
    QCOMPARE(top.data().toString(), QStringLiteral("★ Kart 1 · 15. sayıda"));
    QCOMPARE(top.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 196, 0));
}

void TestCallerWindow::refusesBadInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("ranges: two commas") << "cardsEdit"
                                        << "1-400,,5"
                                        << "newGameButton"
                                        << "Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 yazın.";
    QTest::newRow("ranges: overlapping") << "cardsEdit"
                                         << "1-400, 300-500"
                                         << "newGameButton"
                                         << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez "
                                            "olabilir.";
    QTest::newRow("ranges: too many cards") << "cardsEdit"
                                            << "1-1000001"
                                            << "newGameButton"
                                            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 1.000.001 "
                                               "kart var.";
    QTest::newRow("ranges: empty") << "cardsEdit"
                                   << ""
                                   << "newGameButton"
                                   << "Oyundaki kartları yazın, örneğin 1-400, 801-1200.";
    QTest::newRow("number 0") << "numberEdit"
                              << "0"
                              << "markButton"
                              << "Sayılar 1 ile 90 arasındadır; \"0\" çekilemez.";
    QTest::newRow("number 91") << "numberEdit"
                               << "91"
                               << "markButton"
                               << "Sayılar 1 ile 90 arasındadır; \"91\" çekilemez.";
    QTest::newRow("no number") << "numberEdit"
                               << ""
                               << "markButton"
                               << "Torbadan çekilen sayıyı yazın ya da \"Sayı çek\" ile çekin.";
    QTest::newRow("a word") << "numberEdit"
                            << "on yedi"
                            << "markButton"
                            << "\"on yedi\" bir sayı değil; 1 ile 90 arasında bir sayı yazın.";
    QTest::newRow("called already") << "numberEdit"
                                    << "17"
                                    << "markButton"
                                    << "17 zaten çekildi.";
    QTest::newRow("card not in play") << "claimEdit"
                                      << "401"
                                      << "claimButton"
                                      << "401 numaralı kart bu oyunda yok.";
    QTest::newRow("card past 32 bits, not in play") << "claimEdit"
                                                    << "4294967296"
                                                    << "claimButton"
                                                    << "4294967296 numaralı kart bu oyunda yok.";
    QTest::newRow("card number 0") << "claimEdit"
                                   << "0"
                                   << "claimButton"
                                   << "Kart numaraları 1 ile 10000000000 arasındadır; \"0\" yok.";
    QTest::newRow("card number past the last") << "claimEdit"
                                               << "10000000001"
                                               << "claimButton"
                                               << "Kart numaraları 1 ile 10000000000 arasındadır; \"10000000001\" yok.";
    QTest::newRow("card number a word") << "claimEdit"
                                        << "bir"
                                        << "claimButton"
                                        << "\"bir\" bir kart numarası değil.";
}

// Each shows its message in the window, in red; the game and its saved file
// stay as they were.
void TestCallerWindow::refusesBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, message);
    startGame(QStringLiteral("1-400"));
    callNumber(17);
    callNumber(5);
    const GameState before = *m_window->game();
    const QByteArray savedBefore = readAll(savePath());

    type(field, typed);
    press(button);
    QCOMPARE(this->message(), message);
    QVERIFY(messageIsAProblem());
    QVERIFY(*m_window->game() == before);
    QCOMPARE(readAll(savePath()), savedBefore);
    QVERIFY(m_asked.isEmpty());

    // The next command that works clears the message.
    callNumber(6);
    QCOMPARE(this->message(), QString());
}

void TestCallerWindow::needsAGameFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Sayı çek") << "drawButton";
    QTest::newRow("Geri al") << "undoButton";
    QTest::newRow("İşaretle") << "markButton";
    QTest::newRow("Kartı göster") << "claimButton";
}
void TestCallerWindow::needsAGameFirst()
{
    QFETCH(QString, button);
    type(QStringLiteral("numberEdit"), QStringLiteral("7"));
    type(QStringLiteral("claimEdit"), QStringLiteral("7"));
    press(button);
    QCOMPARE(message(), kNeedsAGame);
    QVERIFY(!m_window->game());
    QVERIFY(!QFile::exists(savePath()));
}

// "Geri al" after thirty draws passes back through every earlier state, the
// saved game with it, to the game as it started.
void TestCallerWindow::undoRestoresEveryEarlierState()
{
    startGame(QStringLiteral("1-1000, 999999-1000100"));
    std::vector<GameState> before;
    for (int k = 0; k < 30; ++k) {
        before.push_back(*m_window->game());
        press(QStringLiteral("drawButton"));
    }
    while (!before.empty()) {
        const int last = m_window->game()->calls().back();
        press(QStringLiteral("undoButton"));
        QCOMPARE(message(), QStringLiteral("%1 geri alındı.").arg(last));
        QVERIFY(*m_window->game() == before.back());
        QVERIFY(saved() == before.back().record());
        before.pop_back();
    }
    QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QString());
    QCOMPARE(text(QStringLiteral("callCount")), QStringLiteral("Henüz sayı çekilmedi"));
    press(QStringLiteral("undoButton"));
    QCOMPARE(message(), QStringLiteral("Geri alınacak bir çekiliş yok."));
}

void TestCallerWindow::drawsEveryNumberOnce()
{
    startGame(QStringLiteral("1-10"));
    for (int k = 0; k < 90; ++k)
        press(QStringLiteral("drawButton"));
    const std::vector<int> &calls = m_window->game()->calls();
    QCOMPARE(std::set<int>(calls.begin(), calls.end()).size(), std::size_t(90));
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 10 kart"));
    press(QStringLiteral("drawButton"));
    QCOMPARE(message(), QStringLiteral("90 sayının hepsi çekildi."));
    QCOMPARE(m_window->game()->calls().size(), std::size_t(90));
}

void TestCallerWindow::newGameAsksFirst_data()
{
    QTest::addColumn<int>("calls");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing called: nothing to lose, no question") << 0 << QList<bool> {} << false << true;
    QTest::newRow("calls made, organiser says no") << 3 << QList<bool> {false} << true << false;
    QTest::newRow("calls made, organiser says yes") << 3 << QList<bool> {true} << true << true;
    QTest::newRow("calls made, Enter: no by default") << 3 << QList<bool> {} << true << false;
}
void TestCallerWindow::newGameAsksFirst()
{
    QFETCH(int, calls);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    startGame(QStringLiteral("1-400"));
    for (int k = 1; k <= calls; ++k)
        callNumber(k);
    const GameState old = *m_window->game();
    m_answers = answers;
    startGame(QStringLiteral("801-1200"));
    QCOMPARE(m_asked.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_asked.front(),
            QStringLiteral("Şimdiki oyunda 3 sayı çekildi. Yeni oyun başlarsa bu oyun silinecek.\n\nYeni oyun "
                           "başlasın mı?"));
        QCOMPARE(m_defaults.front(), false);
    }
    const GameState expected = replaced ? GameState(CardsInPlay::parse(QStringLiteral("801-1200"))) : old;
    QVERIFY(*m_window->game() == expected);
    QVERIFY(saved() == expected.record());
}

// A saved game is offered at start, going on by default, and comes back
// exactly as it stood.
void TestCallerWindow::continuesTheSavedGame()
{
    GameState played(CardsInPlay::parse(QStringLiteral("1-400, 801-1200")));
    for (int number : kCardOne)
        played.call(number);
    GameFile(savePath()).save(played.record());

    openWindow();
    m_window->offerSavedGame();
    QCOMPARE(m_asked,
        QStringList {QStringLiteral("Kaydedilmiş bir oyun var: 800 kart oyunda (1-400, 801-1200), 15 sayı "
                                    "çekilmiş.\n\nBu oyuna kaldığı yerden devam edilsin mi?")});
    QCOMPARE(m_defaults, QList<bool> {true});
    QVERIFY(m_window->game());
    QVERIFY(*m_window->game() == played);
    QCOMPARE(message(), QStringLiteral("Oyun kaldığı yerden sürüyor."));
    QCOMPARE(child<QLineEdit>(QStringLiteral("cardsEdit"))->text(), QStringLiteral("1-400, 801-1200"));
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 1 kart"));
    callNumber(1);
    QVERIFY(saved() == m_window->game()->record());
}

// Declined, the saved game waits: the next new game asks before replacing it.
void TestCallerWindow::savedGameSetAside()
{
    GameRecord record {CardsInPlay::parse(QStringLiteral("1-50")), {4, 5, 6}};
    GameFile(savePath()).save(record);
    openWindow();
    m_answers = {false};
    m_window->offerSavedGame();
    QVERIFY(!m_window->game());
    QCOMPARE(message(), QStringLiteral("Kaydedilmiş oyun bekliyor; yeni bir oyun başlatılınca silinecek."));

    m_answers = {false};
    startGame(QStringLiteral("1-10"));
    QCOMPARE(m_asked.back(), QStringLiteral("Kaydedilmiş oyun (3 sayı çekilmiş) silinecek.\n\nYeni oyun başlasın mı?"));
    QVERIFY(!m_window->game());
    QVERIFY(saved() == record);

    m_answers = {true};
    startGame(QStringLiteral("1-10"));
    QVERIFY(m_window->game());
    QVERIFY(saved() == m_window->game()->record());
}

// Whatever byte a save file is cut at, the window reports it, keeps the file
// aside and starts a new game cleanly.
void TestCallerWindow::saveCutAtEveryByte()
{
    const QByteArray whole = encodeGame({CardsInPlay::parse(QStringLiteral("1-400, 801-1200")), {17, 5, 90}});
    QDir folder(QFileInfo(savePath()).absolutePath());
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QString at = QStringLiteral("cut after %1 bytes").arg(size);
        writeAll(savePath(), whole.first(size));
        m_told.clear();
        m_asked.clear();
        openWindow();
        m_window->offerSavedGame();
        QVERIFY2(m_told.size() == 1 && m_told.front().startsWith(QStringLiteral("Kayıtlı oyun açılamadı: ")),
            qPrintable(at));
        QVERIFY2(m_asked.isEmpty() && !m_window->game(), qPrintable(at));
        QCOMPARE(message(), m_told.front());
        QVERIFY2(!QFile::exists(savePath()), qPrintable(at));

        startGame(QStringLiteral("1-5"));
        QVERIFY2(m_window->game() && m_asked.isEmpty(), qPrintable(at));
        QVERIFY2(saved() == m_window->game()->record(), qPrintable(at));
        QVERIFY(QFile::remove(savePath()));
    }
    // Every cut file was kept aside, whole, under a name of its own.
    const QStringList aside = folder.entryList({QStringLiteral("oyun.zcek.bozuk-*")});
    QCOMPARE(aside.size(), whole.size());
}

void TestCallerWindow::claimCheck()
{
    startGame(QStringLiteral("1-400"));
    for (int k = 0; k < 5; ++k)
        callNumber(kCardOne[std::size_t(k)]);
    type(QStringLiteral("claimEdit"), QStringLiteral(" 1 "));
    press(QStringLiteral("claimButton"));
    QCOMPARE(message(), QString());
    QCOMPARE(text(QStringLiteral("claimResult")), QStringLiteral("Kart 1: çinko 5. sayıda."));
    const ScaledImage *picture = child<ScaledImage>(QStringLiteral("claimPicture"));
    QCOMPARE(picture->image(), cardPicture(CardCursor::card(1), m_window->game()->called(), 1000));

    // The shown card follows the calls.
    callNumber(13);
    QCOMPARE(picture->image(), cardPicture(CardCursor::card(1), m_window->game()->called(), 1000));
    type(QStringLiteral("claimEdit"), QStringLiteral("2"));
    press(QStringLiteral("claimButton"));
    QCOMPARE(text(QStringLiteral("claimResult")), QStringLiteral("Kart 2: tamamlanan sıra yok."));

    // A refused card leaves the card shown as it was.
    type(QStringLiteral("claimEdit"), QStringLiteral("401"));
    press(QStringLiteral("claimButton"));
    QCOMPARE(text(QStringLiteral("claimResult")), QStringLiteral("Kart 2: tamamlanan sıra yok."));

    m_answers = {true};
    startGame(QStringLiteral("1-4"));
    QVERIFY(picture->image().isNull());
    QCOMPARE(text(QStringLiteral("claimResult")), QString());
}

// A game that cannot be saved is played on, and the error box says so after
// every change.
void TestCallerWindow::saveFailureShowsTheErrorBox()
{
    writeAll(m_dir->filePath(QStringLiteral("share")), "a file where the folder should be");
    startGame(QStringLiteral("1-400"));
    QVERIFY(m_window->game());
    const QString expected = QStringLiteral("Zarneko Çekiliş: Oyun \"%1\" dosyasına kaydedilemedi: klasörü "
                                            "oluşturulamadı.")
                                 .arg(savePath());
    QCOMPARE(m_errorBoxes, QStringList {expected});
    callNumber(9);
    QCOMPARE(m_window->game()->calls(), std::vector<int> {9});
    QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QStringLiteral("9"));
    QCOMPARE(m_errorBoxes, (QStringList {expected, expected}));
}

void TestCallerWindow::scalesWithTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontAtLeast");
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 16;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 26;
}
// Text grows with the window; the last number and the board fill their
// places; every control lies inside the window, none squeezed below its size.
void TestCallerWindow::scalesWithTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(int, fontAtLeast);
    startGame(QStringLiteral("1-400"));
    for (int number : kCardOne)
        callNumber(number);
    m_window->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(m_window->size(), size);
    QVERIFY(m_window->font().pixelSize() >= fontAtLeast);
    QVERIFY(child(QStringLiteral("lastNumber"))->height() >= size.height() / 4);
    const NumberBoard *board = child<NumberBoard>(QStringLiteral("board"));
    QVERIFY(board->cellRect(90).height() >= size.height() / 24);
    QVERIFY(board->cellRect(90).bottom() < board->height());
    const QRect inside = m_window->rect();
    for (QWidget *control : m_window->findChildren<QWidget *>()) {
        if (control->objectName().isEmpty() || !control->isVisible())
            continue;
        const QRect place(control->mapTo(m_window.get(), QPoint()), control->size());
        QVERIFY2(inside.contains(place), qPrintable(control->objectName()));
        if (qobject_cast<QPushButton *>(control) || qobject_cast<QLabel *>(control))
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
    }
}

void TestCallerWindow::fullScreen()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(m_window->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(!m_window->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isFullScreen());
}

QTEST_MAIN(TestCallerWindow)
#include "tst_caller_window.moc"
