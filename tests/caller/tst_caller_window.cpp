// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The caller window driven as the organiser drives it: games started, numbers
// called and taken back, claims checked, bad input refused, the saved game
// offered again, a damaged one reported.
#include "base/command_edge.h"
#include "caller/announcement_banner.h"
#include "caller/audience_window.h"
#include "caller/auto_caller.h"
#include "caller/call_history.h"
#include "caller/caller_window.h"
#include "caller/card_picture.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "caller/scaled_image.h"
#include "caller/winner_list_model.h"
#include "caller/winner_row_delegate.h"
#include "card/card_cursor.h"
#include "file_bytes.h"
#include "sheet/font_substitutes.h"
#include "shell/error_box.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using namespace zarneko;

namespace {

// The one message every game command gives before the first "Yeni oyun"; needsAGameFirst compares
// it whole, row by row.
const QString kNeedsAGame = QStringLiteral("Önce oyundaki kartları yazıp \"Yeni oyun\" ile oyunu başlatın.");
// Card 1 of the series, row by row.
const std::vector<int> kCardOne {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 5, 25, 40, 62, 84};

// A voice that only listens: what it was asked to say, and a failure on
// demand. It never finishes speaking, as the slowest engine would not.
class FakeVoice : public Voice
{
public:
    // One call to speak, kept whole so a test can check the words, the speed and the chime apart.
    struct Request
    {
        QString text;
        int rate;
        bool chime;
    };
    // Recording is all it does, so requests grows by exactly one for each call the window speaks;
    // tests count it to tell whether the window asked at all.
    void speak(const QString &text, int rate, bool chime) override { requests.push_back({text, rate, chime}); }
    // Empty means a voice is there; speechFailureSaidOnce sets it to the reason the window must
    // show at start.
    QString unavailable() const override { return missing; }
    // Emits the voice's failed signal as an engine failing mid-game would, so only the window's
    // answer to it is tested.
    void fail(const QString &why) { emit failed(why); }

    std::vector<Request> requests;
    QString missing;
};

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
    void unsavableGameSaidOnceAndPlayedOn();
    void scalesWithTheWindow_data();
    void scalesWithTheWindow();
    void fullScreen();

    void endsAtTheFirstFullCard();
    void playedOnStateSurvivesARestart();
    void callsAreSpoken();
    void speechNeverHoldsACall();
    void speechFailureSaidOnce_data();
    void speechFailureSaidOnce();
    void settingsRemembered();
    void automaticCallingPausesAtEachStage();
    void audienceFollowsTheOrganiser();
    void audienceHasNoneOfTheOrganisersControls();
    void controlsStayInPlace_data();
    void controlsStayInPlace();
    void summaryOfManyCards();
    void newestWinnersInSight();
    void narrowListsKeepCardAndCall();
    void everyLabelHasItsOwnAltKey();
    void keyboard();

private:
    // Looks under `in`, or under the organiser's window when none is given; a missing name stops
    // the whole run with qFatal, since every caller uses the result at once.
    template <typename T = QWidget> T *child(const QString &name, QWidget *in = nullptr) const
    {
        T *found = (in ? in : m_window.get())->findChild<T *>(name);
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
    // Draws, playing on after each full card, until all 90 are called;
    // `afterEach` runs after every call.
    void playToTheEnd(const std::function<void()> &afterEach = {});
    void openWindow();
    AudienceWindow *audience() const { return m_window->audience(); }
    QString savePath() const { return m_dir->filePath(QStringLiteral("share/oyun.zcek")); }
    // Reads the save file afresh and decodes it, so comparing with game()->record() checks what is
    // on disk after the last command.
    GameRecord saved() const { return decodeGame(readAll(savePath())); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<bool> m_answers; // answers to the next questions; then the default
    QStringList m_asked;
    // The yes-by-default flag of each question, in the order of m_asked.
    QList<bool> m_defaults;
    // Notices the window gave through its dialogs, in order.
    QStringList m_told;
    // Every error box as "caption: text", gathered by the presenter set in initTestCase; cleanup
    // fails a test that leaves any.
    QStringList m_errorBoxes;
    std::unique_ptr<CallerWindow> m_window;
    FakeVoice *m_voice = nullptr; // the window's
    // Kept in the fixture so a second window reads the settings the first one wrote.
    QString m_settingsPath;
};

void TestCallerWindow::initTestCase()
{
    registerFontSubstitutes();
    ErrorBox::setCaption(QStringLiteral("Zarneko Çekiliş"));
    // Error boxes are collected instead of shown: no modal box stops the test, and cleanup can see
    // whether one appeared.
    ErrorBox::setPresenter(
        [this](const QString &caption, const QString &text) { m_errorBoxes << caption + QStringLiteral(": ") + text; });
    // As the application shell does, without waiting for the event loop.
    setFailureReporter([](const QString &message) { ErrorBox::show(message); });
}

void TestCallerWindow::init()
{
    // A temporary directory of its own for each test, so one test's save file and settings never
    // reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_answers.clear();
    m_asked.clear();
    m_defaults.clear();
    m_told.clear();
    m_errorBoxes.clear();
    m_settingsPath = m_dir->filePath(QStringLiteral("config/ayarlar.conf"));
    // Every test starts with a window; tests that restart call openWindow again, which replaces
    // m_window and m_voice.
    openWindow();
}

void TestCallerWindow::cleanup()
{
    // The window goes first, so boxes it shows while it closes are counted by the check below.
    m_window.reset();
    // Leftover error boxes fail a test that passed; in one that already failed they would only
    // repeat the failure.
    QVERIFY2(m_errorBoxes.isEmpty() || QTest::currentTestFailed(), qPrintable(m_errorBoxes.join(u'\n')));
}

void TestCallerWindow::openWindow()
{
    // Each question is recorded with its default and answered from m_answers in order, then by the
    // default, as Enter would.
    CallerDialogs dialogs {
        [this](QWidget *, const QString &question, bool yesByDefault) {
            m_asked << question;
            m_defaults << yesByDefault;
            return m_answers.isEmpty() ? yesByDefault : m_answers.takeFirst();
        },
        [this](QWidget *, const QString &notice) { m_told << notice; },
    };
    // The pointer is taken before the move: after it, voice is empty and the window's room owns
    // the voice.
    auto voice = std::make_unique<FakeVoice>();
    m_voice = voice.get();
    m_window = std::make_unique<CallerWindow>(
        GameFile(savePath()), dialogs, CallerRoom {CallerSettings(m_settingsPath), std::move(voice)});
    m_window->show();
}

bool TestCallerWindow::messageIsAProblem() const
{
    const QLabel *label = child<QLabel>(QStringLiteral("message"));
    // A problem is told by colour alone: its text colour differs from the window's usual one,
    // whatever the red is.
    return label->palette().color(QPalette::WindowText) != m_window->palette().color(QPalette::WindowText);
}

void TestCallerWindow::startGame(const QString &ranges)
{
    // The path a user takes: field set, button clicked; with calls in play the window asks first
    // and m_answers decides.
    type(QStringLiteral("cardsEdit"), ranges);
    press(QStringLiteral("newGameButton"));
}

void TestCallerWindow::callNumber(int number)
{
    type(QStringLiteral("numberEdit"), QString::number(number));
    press(QStringLiteral("markButton"));
}

void TestCallerWindow::playToTheEnd(const std::function<void()> &afterEach)
{
    // "Devam" is pressed whenever a full card stops the game, otherwise each draw would be refused
    // and the loop would never end; each draw adds a call, so it ends after the 90th.
    while (!m_window->game()->allCalled()) {
        if (m_window->game()->awaitsChoice())
            press(QStringLiteral("playOnButton"));
        press(QStringLiteral("drawButton"));
        if (afterEach)
            afterEach();
    }
}

void TestCallerWindow::opens()
{
    // Nothing is saved before a game: the save file only appears when one starts.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Zarneko Çekiliş"));
    QCOMPARE(child<QPushButton>(QStringLiteral("drawButton"))->text(), QStringLiteral("&Sayı çek"));
    QCOMPARE(child<QPushButton>(QStringLiteral("undoButton"))->text(), QStringLiteral("&Geri al"));
    QCOMPARE(text(QStringLiteral("seriesNote")), QStringLiteral("Kartları yazın ya da kayıttan seçin."));
    QVERIFY(child(QStringLiteral("seriesNote"))->toolTip().contains(QStringLiteral("\"Rand\" ile basılan kartlar")));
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
    // Cards 1 to 400 hold card 1, whose numbers kCardOne lists.
    startGame(QStringLiteral("1-400"));
    QVERIFY(m_window->game());
    QCOMPARE(text(QStringLiteral("gameSummary")), QStringLiteral("Oyunda 400 kart: 1-400"));
    QCOMPARE(message(), QStringLiteral("Yeni oyun başladı."));
    // The game is saved as soon as it starts, before any call.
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
        QCOMPARE(child<CallHistory>(QStringLiteral("history"))->calls(), game.calls());
        QCOMPARE(text(QStringLiteral("callCount")),
            QStringLiteral("%1 sayı çekildi, %2 kaldı").arg(history.size()).arg(90 - history.size()));
        QVERIFY(child<QLineEdit>(QStringLiteral("numberEdit"))->text().isEmpty());
        // The three lists are named after the stages, and the array is indexed with stage - 1, so
        // the stages of kStages run 1 to 3: firstRow, twoRows, fullCard.
        for (Stage stage : kStages)
            QCOMPARE(child<QTableView>(QStringLiteral("%1List").arg(QLatin1String(
                                           std::array {"firstRow", "twoRows", "fullCard"}[std::size_t(stage) - 1])))
                         ->model()
                         ->rowCount(),
                int(game.winners(stage).size()));
    }
    const GameState &game = *m_window->game();
    // One full card: card 1, at the 15th call, the last of kCardOne.
    QCOMPARE(game.winners(Stage::FullCard), (std::vector<Winner> {{1, 15}}));
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 1 kart"));
    // A no-break space keeps the call and "sayıda" on one line in the title; the list's row uses a
    // plain space.
    QCOMPARE(text(QStringLiteral("fullCardFirst")), QStringLiteral("İlk: Kart 1 · 15.\u00a0sayıda"));
    QVERIFY(text(QStringLiteral("twoRowsFirst")).startsWith(QStringLiteral("İlk: Kart 1")));
    QVERIFY(text(QStringLiteral("twoRowsFirst")).endsWith(QStringLiteral(" · 10.\u00a0sayıda")));
    QVERIFY(text(QStringLiteral("firstRowFirst")).endsWith(QStringLiteral(" · 5.\u00a0sayıda")));
    const QModelIndex top = child<QTableView>(QStringLiteral("fullCardList"))->model()->index(0, 0);
    QCOMPARE(top.data().toString(), QStringLiteral("★ Kart 1 · 15. sayıda"));
    // The first full card's row is amber, (255, 196, 0), besides its star.
    QCOMPARE(top.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 196, 0));
}

void TestCallerWindow::refusesBadInput_data()
{
    // Each row gives the field typed into, what is typed, the button pressed and the whole message
    // expected.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("ranges: two commas")
        << "cardsEdit"
        << "1-400,,5"
        << "newGameButton"
        << "Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 yazın.";
    QTest::newRow("ranges: overlapping") << "cardsEdit"
                                         << "1-400, 300-500"
                                         << "newGameButton"
                                         << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez "
                                            "olabilir.";
    // One card over the limit of 1.000.000; the message writes thousands with dots.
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
    // 17 is called before every row runs, so typing it again is a repeat.
    QTest::newRow("called already") << "numberEdit"
                                    << "17"
                                    << "markButton"
                                    << "17 zaten çekildi.";
    // Only 1 to 400 are in play, so 401 is a card number that exists but is not in this game.
    QTest::newRow("card not in play") << "claimEdit"
                                      << "401"
                                      << "claimButton"
                                      << "401 numaralı kart bu oyunda yok.";
    // 4294967296 is 2 to the 32nd: it is still read as a card number and refused as absent, not as
    // out of range, since the range goes to 10000000000.
    QTest::newRow("card past 32 bits, not in play") << "claimEdit"
                                                    << "4294967296"
                                                    << "claimButton"
                                                    << "4294967296 numaralı kart bu oyunda yok.";
    QTest::newRow("card number 0") << "claimEdit"
                                   << "0"
                                   << "claimButton"
                                   << "Kart numaraları 1 ile 10000000000 arasındadır; \"0\" yok.";
    // One past the last card number, refused as out of range.
    QTest::newRow("card number past the last") << "claimEdit"
                                               << "10000000001"
                                               << "claimButton"
                                               << "Kart numaraları 1 ile 10000000000 arasındadır; \"10000000001\" yok.";
    QTest::newRow("card number a word") << "claimEdit"
                                        << "bir"
                                        << "claimButton"
                                        << "\"bir\" bir kart numarası değil.";
    // Paces must lie from 3 to 60 seconds; the two rows sit just outside each end.
    QTest::newRow("pace too fast") << "paceEdit"
                                   << "2"
                                   << "autoButton"
                                   << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"2\" olamaz.";
    QTest::newRow("pace too slow") << "paceEdit"
                                   << "61"
                                   << "autoButton"
                                   << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"61\" olamaz.";
}

// Each shows its message in the window, in red; the game and its saved file
// stay as they were.
void TestCallerWindow::refusesBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, message);
    // Two calls first, so "called already" finds 17 and the saved file has something that could be
    // lost.
    startGame(QStringLiteral("1-400"));
    callNumber(17);
    callNumber(5);
    // A copy of the game and the file's raw bytes: a refusal must leave both as they were, byte
    // for byte.
    const GameState before = *m_window->game();
    const QByteArray savedBefore = readAll(savePath());

    type(field, typed);
    press(button);
    QCOMPARE(this->message(), message);
    QVERIFY(messageIsAProblem());
    QVERIFY(*m_window->game() == before);
    QCOMPARE(readAll(savePath()), savedBefore);
    // Refused input never reaches the question before a new game.
    QVERIFY(m_asked.isEmpty());
    // An "autoButton" row with a bad pace must not start automatic calling either.
    QVERIFY(!m_window->autoCaller()->running());

    // The next command that works clears the message.
    callNumber(6);
    // 6 is neither 17 nor 5, so this call is taken.
    QCOMPARE(this->message(), QString());
}

void TestCallerWindow::needsAGameFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Sayı çek") << "drawButton";
    QTest::newRow("Geri al") << "undoButton";
    QTest::newRow("İşaretle") << "markButton";
    QTest::newRow("Kartı göster") << "claimButton";
    QTest::newRow("Devam") << "playOnButton";
    QTest::newRow("Otomatik çekiliş") << "autoButton";
}
void TestCallerWindow::needsAGameFirst()
{
    QFETCH(QString, button);
    // Both fields hold a usable 7, so the only thing each button can lack is the game.
    type(QStringLiteral("numberEdit"), QStringLiteral("7"));
    type(QStringLiteral("claimEdit"), QStringLiteral("7"));
    press(button);
    QCOMPARE(message(), kNeedsAGame);
    QVERIFY(!m_window->game());
    QVERIFY(!m_window->autoCaller()->running());
    // Refused without a game, nothing is saved either.
    QVERIFY(!QFile::exists(savePath()));
}

// "Geri al" after thirty draws passes back through every earlier state, the
// saved game with it, to the game as it started.
void TestCallerWindow::undoRestoresEveryEarlierState()
{
    startGame(QStringLiteral("1-1000, 999999-1000100"));
    std::vector<GameState> before;
    for (int k = 0; k < 30; ++k) {
        // The state before each draw is kept, so the first undo must give back the state before
        // the 30th draw, the next the one before the 29th, and so on to the start.
        before.push_back(*m_window->game());
        press(QStringLiteral("drawButton"));
    }
    while (!before.empty()) {
        // Read before the undo, since the message names the number taken back.
        const int last = m_window->game()->calls().back();
        press(QStringLiteral("undoButton"));
        QCOMPARE(message(), QStringLiteral("%1 geri alındı.").arg(last));
        QVERIFY(*m_window->game() == before.back());
        QVERIFY(saved() == before.back().record());
        before.pop_back();
    }
    QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QString());
    QCOMPARE(text(QStringLiteral("callCount")), QStringLiteral("Henüz sayı çekilmedi"));
    // With no calls left, undo is refused with a message.
    press(QStringLiteral("undoButton"));
    QCOMPARE(message(), QStringLiteral("Geri alınacak bir çekiliş yok."));
}

void TestCallerWindow::drawsEveryNumberOnce()
{
    // Ten cards meet a full card early; playToTheEnd plays on past each until all 90 are drawn.
    startGame(QStringLiteral("1-10"));
    playToTheEnd();
    const std::vector<int> &calls = m_window->game()->calls();
    // A set of the calls has 90 members only when no number was drawn twice.
    QCOMPARE(std::set<int>(calls.begin(), calls.end()).size(), std::size_t(90));
    // With all 90 out, every one of the ten cards is full.
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 10 kart"));
    m_window->drawNumber(); // as Space would
    QCOMPARE(message(), QStringLiteral("90 sayının hepsi çekildi."));
    QCOMPARE(m_window->game()->calls().size(), std::size_t(90));
}

void TestCallerWindow::newGameAsksFirst_data()
{
    // How many numbers are marked first, the answers queued for the question, whether a question
    // is expected, and whether the new game takes the old one's place.
    QTest::addColumn<int>("calls");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing called: nothing to lose, no question") << 0 << QList<bool> {} << false << true;
    QTest::newRow("calls made, organiser says no") << 3 << QList<bool> {false} << true << false;
    QTest::newRow("calls made, organiser says yes") << 3 << QList<bool> {true} << true << true;
    // No answer queued: the stub returns the default, no, so Enter keeps the running game.
    QTest::newRow("calls made, Enter: no by default") << 3 << QList<bool> {} << true << false;
}
void TestCallerWindow::newGameAsksFirst()
{
    QFETCH(int, calls);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    startGame(QStringLiteral("1-400"));
    // Marks 1, 2, 3 for three calls; with zero calls nothing is marked and no question may come.
    for (int k = 1; k <= calls; ++k)
        callNumber(k);
    const GameState old = *m_window->game();
    m_answers = answers;
    startGame(QStringLiteral("801-1200"));
    QCOMPARE(m_asked.size(), asked ? 1 : 0);
    if (asked) {
        // Only rows with calls ask, and all of them make 3, so the number in the text is fixed.
        QCOMPARE(m_asked.front(),
            QStringLiteral("Şimdiki oyunda 3 sayı çekildi. Yeni oyun başlarsa bu oyun silinecek.\n\nYeni oyun "
                           "başlasın mı?"));
        QCOMPARE(m_defaults.front(), false);
    }
    // A replacing game must equal a fresh one for 801-1200, in the window and in the file;
    // otherwise both still hold the old game.
    const GameState expected = replaced ? GameState(CardsInPlay::parse(QStringLiteral("801-1200"))) : old;
    QVERIFY(*m_window->game() == expected);
    QVERIFY(saved() == expected.record());
}

// A saved game is offered at start, going on by default, and comes back
// exactly as it stood.
void TestCallerWindow::continuesTheSavedGame()
{
    // Built and saved without a window, as an earlier run would have left it.
    GameState played(CardsInPlay::parse(QStringLiteral("1-400, 801-1200")));
    for (int number : kCardOne)
        played.call(number);
    GameFile(savePath()).save(played.record());

    // A new window reads the file now on disk; offerSavedGame asks as at start.
    openWindow();
    m_window->offerSavedGame();
    QCOMPARE(m_asked,
        QStringList {QStringLiteral("Kaydedilmiş bir oyun var: 800 kart oyunda (1-400, 801-1200), 15 sayı "
                                    "çekilmiş.\n\nBu oyuna kaldığı yerden devam edilsin mi?")});
    // Going on is the default here, unlike the question before a new game over calls.
    QCOMPARE(m_defaults, QList<bool> {true});
    QVERIFY(m_window->game());
    QVERIFY(*m_window->game() == played);
    QCOMPARE(message(), QStringLiteral("Oyun kaldığı yerden sürüyor."));
    QCOMPARE(child<QLineEdit>(QStringLiteral("cardsEdit"))->text(), QStringLiteral("1-400, 801-1200"));
    // The 15 calls of kCardOne make card 1 full, so one card is listed.
    QCOMPARE(text(QStringLiteral("fullCardTitle")), QStringLiteral("Tombala: 1 kart"));
    // It stood at its first full card, and stands there again.
    QVERIFY(m_window->game()->awaitsChoice());
    QCOMPARE(child<AnnouncementBanner>(QStringLiteral("banner"))->lines(),
        QStringList {QStringLiteral("TOMBALA! Kart 1 · 15.\u00a0sayıda")});
    press(QStringLiteral("playOnButton"));
    // 1 is not on card 1, so it is a fresh call, and the file follows the game again.
    callNumber(1);
    QVERIFY(saved() == m_window->game()->record());
}

// Declined, the saved game waits: the next new game asks before replacing it.
void TestCallerWindow::savedGameSetAside()
{
    // A saved game of 50 cards and three calls, the count the later question names.
    GameRecord record {CardsInPlay::parse(QStringLiteral("1-50")), {4, 5, 6}};
    GameFile(savePath()).save(record);
    openWindow();
    m_answers = {false};
    m_window->offerSavedGame();
    // Declined: no game, yet the file stays, checked after the next question.
    QVERIFY(!m_window->game());
    QCOMPARE(message(), QStringLiteral("Kaydedilmiş oyun bekliyor; yeni bir oyun başlatılınca silinecek."));

    m_answers = {false};
    startGame(QStringLiteral("1-10"));
    // This question counts the saved game's calls, as no game is running.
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
    // Every cut from 0 bytes to one byte short of the whole is tried, each as the save file in
    // turn.
    const QByteArray whole = encodeGame({CardsInPlay::parse(QStringLiteral("1-400, 801-1200")), {17, 5, 90}});
    QDir folder(QFileInfo(savePath()).absolutePath());
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QString at = QStringLiteral("cut after %1 bytes").arg(size);
        writeAll(savePath(), whole.first(size));
        // Cleared every round, so each check sees only this round's notices and questions.
        m_told.clear();
        m_asked.clear();
        openWindow();
        m_window->offerSavedGame();
        // Exactly one notice, no question about going on, and no game.
        QVERIFY2(m_told.size() == 1 && m_told.front().startsWith(QStringLiteral("Kayıtlı oyun açılamadı: ")),
            qPrintable(at));
        QVERIFY2(m_asked.isEmpty() && !m_window->game(), qPrintable(at));
        QCOMPARE(message(), m_told.front());
        // The damaged file is moved off the save name, so the next start does not report it again.
        QVERIFY2(!QFile::exists(savePath()), qPrintable(at));

        startGame(QStringLiteral("1-5"));
        QVERIFY2(m_window->game() && m_asked.isEmpty(), qPrintable(at));
        QVERIFY2(saved() == m_window->game()->record(), qPrintable(at));
        // The new game's file is removed, so the next round writes its own cut file.
        QVERIFY(QFile::remove(savePath()));
    }
    // Every cut file was kept aside, whole, under a name of its own.
    const QStringList aside = folder.entryList({QStringLiteral("oyun.zcek.bozuk-*")});
    // Rounds ran for sizes 0 to whole.size() - 1, so there is one kept file per round and none
    // overwrote another.
    QCOMPARE(aside.size(), whole.size());
}

void TestCallerWindow::claimCheck()
{
    startGame(QStringLiteral("1-400"));
    for (int k = 0; k < 5; ++k)
        callNumber(kCardOne[std::size_t(k)]);
    // Spaces around the number are accepted.
    type(QStringLiteral("claimEdit"), QStringLiteral(" 1 "));
    press(QStringLiteral("claimButton"));
    // An accepted claim leaves the message empty.
    QCOMPARE(message(), QString());
    // The five calls are card 1's first row, complete at the 5th call.
    QCOMPARE(text(QStringLiteral("claimResult")), QStringLiteral("Kart 1: çinko 5. sayıda."));
    const ScaledImage *picture = child<ScaledImage>(QStringLiteral("claimPicture"));
    // Compared pixel for pixel with cardPicture's own drawing of card 1 under the game's calls.
    QCOMPARE(picture->image(), cardPicture(CardCursor::card(1), m_window->game()->called(), 1000));

    // The shown card follows the calls.
    callNumber(13);
    // 13 is on card 1, so the picture must be drawn again with it marked.
    QCOMPARE(picture->image(), cardPicture(CardCursor::card(1), m_window->game()->called(), 1000));
    type(QStringLiteral("claimEdit"), QStringLiteral("2"));
    press(QStringLiteral("claimButton"));
    // Card 2 has no full row among these six calls.
    QCOMPARE(text(QStringLiteral("claimResult")), QStringLiteral("Kart 2: tamamlanan sıra yok."));

    // A refused card takes the card shown before away: nothing under the
    // message could be taken for the refused one.
    type(QStringLiteral("claimEdit"), QStringLiteral("99999999"));
    press(QStringLiteral("claimButton"));
    QCOMPARE(message(), QStringLiteral("99999999 numaralı kart bu oyunda yok."));
    QVERIFY(picture->image().isNull());
    QCOMPARE(text(QStringLiteral("claimResult")), QString());
    type(QStringLiteral("claimEdit"), QStringLiteral("2"));
    press(QStringLiteral("claimButton"));
    // A word is refused too, and it also takes away card 2's picture shown a moment before.
    type(QStringLiteral("claimEdit"), QStringLiteral("iki"));
    press(QStringLiteral("claimButton"));
    QVERIFY(picture->image().isNull());

    // The running game has calls, so the question comes; yes replaces it, and the new game leaves
    // no card shown.
    m_answers = {true};
    startGame(QStringLiteral("1-4"));
    QVERIFY(picture->image().isNull());
    QCOMPARE(text(QStringLiteral("claimResult")), QString());
}

// A game that cannot be saved (here a file stands where the data folder
// should be) is played on: the organiser is told once, and the status line
// keeps saying it; no error box after every call.
void TestCallerWindow::unsavableGameSaidOnceAndPlayedOn()
{
    // A plain file named "share" stands where the save folder would be made, so making the folder
    // fails.
    writeAll(m_dir->filePath(QStringLiteral("share")), "a file where the folder should be");
    startGame(QStringLiteral("1-400"));
    QVERIFY(m_window->game());
    const QString reason
        = QStringLiteral("Oyun \"%1\" dosyasına kaydedilemedi: klasörü oluşturulamadı").arg(savePath());
    // Told once, at the start: the reason and that play goes on unsaved.
    QCOMPARE(m_told, QStringList {reason + QStringLiteral(". Oyun kaydedilmeden sürüyor.")});
    for (int number : {9, 10, 11})
        callNumber(number);
    press(QStringLiteral("undoButton"));
    // Undo works without saving: 9, 10, 11 back to 9, 10.
    QCOMPARE(m_window->game()->calls(), (std::vector<int> {9, 10}));
    QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QStringLiteral("10"));
    // Still one notice after four more commands, each failing to save.
    QCOMPARE(m_told.size(), 1);
    QVERIFY(m_errorBoxes.isEmpty());
    QCOMPARE(text(QStringLiteral("status")), QStringLiteral("Oyun kaydedilmiyor: %1.").arg(reason));

    // Once the folder can be written, the game is saved again and the
    // status clears.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("share"))));
    callNumber(12);
    // The next call saves, and the status line clears.
    QCOMPARE(text(QStringLiteral("status")), QString());
    QVERIFY(saved() == m_window->game()->record());
}

void TestCallerWindow::scalesWithTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontAtLeast");
    // The smallest font, in pixels, each window size must reach.
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 16;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 26;
}
// Text grows with the window; the last number and the board fill their
// places; every control lies inside the window, none over another, none
// squeezed below its size.
void TestCallerWindow::scalesWithTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(int, fontAtLeast);
    startGame(QStringLiteral("1-400"));
    for (int number : kCardOne)
        callNumber(number);
    m_window->resize(size);
    // Lets the layouts take the new size before any size is read.
    QCoreApplication::processEvents();
    QCOMPARE(m_window->size(), size);
    // pixelSize is -1 for a font set in points, so this also checks the window's font is set in
    // pixels.
    QVERIFY(m_window->font().pixelSize() >= fontAtLeast);
    // The last number takes at least a sixth of the height: 128 pixels at 768, 180 at 1080.
    QVERIFY(child(QStringLiteral("lastNumber"))->height() >= size.height() / 6);
    const NumberBoard *board = child<NumberBoard>(QStringLiteral("board"));
    // Cell 90 is the board's last; at least a 24th of the height, 32 pixels at 768, and not cut
    // off at the board's foot.
    QVERIFY(board->cellRect(90).height() >= size.height() / 24);
    QVERIFY(board->cellRect(90).bottom() < board->height());
    const QRect inside = m_window->rect();
    std::vector<QWidget *> controls;
    // Only named, visible widgets count; names beginning "qt_" are Qt's own inner parts.
    for (QWidget *control : m_window->findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && control->isVisible())
            controls.push_back(control);
    for (QWidget *control : controls) {
        // Every place is taken in the window's coordinates, so widgets under different parents
        // compare.
        const QRect place(control->mapTo(m_window.get(), QPoint()), control->size());
        QVERIFY2(inside.contains(place), qPrintable(control->objectName()));
        // No control lies over another.
        for (QWidget *other : controls) {
            // A widget always lies over its own ancestors, so those pairs are skipped.
            if (other == control || control->isAncestorOf(other) || other->isAncestorOf(control))
                continue;
            const QRect otherPlace(other->mapTo(m_window.get(), QPoint()), other->size());
            QVERIFY2(!place.intersects(otherPlace), qPrintable(control->objectName() + u' ' + other->objectName()));
        }
        // Buttons and labels must have at least their minimumSizeHint width, so none of their text
        // is cut.
        if (qobject_cast<QPushButton *>(control) || qobject_cast<QLabel *>(control))
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(control->objectName()));
    }
}

void TestCallerWindow::fullScreen()
{
    m_window->activateWindow();
    // Keys reach the window only once it is active, so F11 is sent after that.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(m_window->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QVERIFY(!m_window->isFullScreen());
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    // Escape leaves full screen as F11 does.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isFullScreen());
}

// The first full card ends the game: the banner announces it with its card
// and call, nothing more is drawn or marked until the organiser chooses to
// play on or to start anew. Çinko and ikinci çinko are announced without
// stopping. Taking the call back takes the announcement back.
void TestCallerWindow::endsAtTheFirstFullCard()
{
    startGame(QStringLiteral("1-400"));
    const AnnouncementBanner *banner = child<AnnouncementBanner>(QStringLiteral("banner"));
    QPushButton *draw = child<QPushButton>(QStringLiteral("drawButton"));
    QPushButton *playOn = child<QPushButton>(QStringLiteral("playOnButton"));
    QPushButton *restart = child<QPushButton>(QStringLiteral("restartButton"));
    // The first 14 of card 1's numbers, one short of full: drawing stays open and no choice is
    // offered.
    for (std::size_t k = 0; k < 14; ++k) {
        callNumber(kCardOne[k]);
        QVERIFY(draw->isEnabled() && !playOn->isVisible() && !restart->isVisible());
        // k == 4 is the 5th call, ending the first row; k == 9, the 10th, ends the second.
        if (k == 4)
            QVERIFY(banner->lines().size() == 1 && banner->lines()[0].startsWith(QStringLiteral("ÇİNKO! Kart 1")));
        if (k == 9)
            QVERIFY(
                banner->lines().size() == 1 && banner->lines()[0].startsWith(QStringLiteral("İKİNCİ ÇİNKO! Kart 1")));
        // The call after a stage, the 6th or the 14th, clears the banner: it shows only what the
        // last call brought.
        if (k == 5 || k == 13)
            QCOMPARE(banner->lines(), QStringList());
    }
    // 84 is the 15th number of kCardOne and fills card 1.
    callNumber(84);
    const QStringList end {QStringLiteral("TOMBALA! Kart 1 · 15.\u00a0sayıda")};
    QCOMPARE(banner->lines(), end);
    QVERIFY(!draw->isEnabled() && playOn->isVisible() && restart->isVisible());

    const GameState ended = *m_window->game();
    const QString waits
        = QStringLiteral("Tombala çıktı: oyuna devam etmek için \"Devam\", yeni oyun için \"Yeni oyun\" seçin.");
    // Neither a draw nor a mark may change the ended game or its file.
    m_window->drawNumber(); // as the keyboard would
    QCOMPARE(message(), waits);
    callNumber(1);
    QCOMPARE(message(), waits);
    QVERIFY(*m_window->game() == ended);
    QVERIFY(saved() == ended.record());

    // Undo takes back 84 and the full card with it: drawing is open again.
    press(QStringLiteral("undoButton"));
    QCOMPARE(banner->lines(), QStringList());
    QVERIFY(draw->isEnabled() && !playOn->isVisible());
    // Calling 84 again brings back the same end.
    callNumber(84);
    QCOMPARE(banner->lines(), end);

    press(QStringLiteral("playOnButton"));
    QCOMPARE(message(), QStringLiteral("Oyun sürüyor: sıradaki tombalaya kadar."));
    QVERIFY(draw->isEnabled() && !playOn->isVisible());
    // Playing on is kept in the saved game, so a restart keeps it too.
    QVERIFY(saved().playingOn);
    press(QStringLiteral("drawButton"));
    // The 15 calls of card 1 and this one.
    QCOMPARE(m_window->game()->calls().size(), std::size_t(16));

    // "Yeni oyun" after a full card: the same cards, without a question.
    while (!m_window->game()->awaitsChoice() && !m_window->game()->allCalled())
        press(QStringLiteral("drawButton"));
    // A game stopped at a full card, or with all 90 drawn, starts again on the same cards and asks
    // nothing.
    press(QStringLiteral("restartButton"));
    QVERIFY(m_asked.isEmpty());
    QVERIFY(m_window->game()->calls().empty());
    // The cards keep the ranges as they were typed.
    QCOMPARE(m_window->game()->cards().text(), QStringLiteral("1-400"));
    QCOMPARE(banner->lines(), QStringList());
}

// A window started again stands where the game stood: played on after its
// full card, it draws on.
void TestCallerWindow::playedOnStateSurvivesARestart()
{
    startGame(QStringLiteral("1-400"));
    for (int number : kCardOne)
        callNumber(number);
    // Played on, then restarted: the new window must not wait for the choice again.
    press(QStringLiteral("playOnButton"));
    openWindow();
    m_window->offerSavedGame();
    QVERIFY(!m_window->game()->awaitsChoice());
    QVERIFY(child<QPushButton>(QStringLiteral("drawButton"))->isEnabled());
    press(QStringLiteral("drawButton"));
    // The 15 calls of card 1 and this draw.
    QCOMPARE(m_window->game()->calls().size(), std::size_t(16));
}

// Each call is given to the voice in words, with the stage it brought, at
// the chosen speed and with the chime when it is on; undo says nothing.
void TestCallerWindow::callsAreSpoken()
{
    startGame(QStringLiteral("1-400"));
    callNumber(45);
    QCOMPARE(m_voice->requests.size(), std::size_t(1));
    // The number in words, at the default speed, with the chime, which is on by default.
    QCOMPARE(m_voice->requests.back().text, QStringLiteral("kırk beş"));
    QCOMPARE(m_voice->requests.back().rate, RoomSettings().speechRate);
    QVERIFY(m_voice->requests.back().chime);
    press(QStringLiteral("undoButton"));
    // Undo gives the voice nothing: still one request.
    QCOMPARE(m_voice->requests.size(), std::size_t(1));

    child<QCheckBox>(QStringLiteral("chimeBox"))->setChecked(false);
    // Changed mid-game, the chime and the speed apply from the next call.
    child<QSlider>(QStringLiteral("rateSlider"))->setValue(200);
    // Undo emptied the calls, so these five are card 1's first row; the 5th, 83, is spoken with
    // the çinko after it.
    for (std::size_t k = 0; k < 5; ++k)
        callNumber(kCardOne[k]);
    QVERIFY(m_voice->requests.back().text.startsWith(QStringLiteral("seksen üç. Çinko!")));
    QCOMPARE(m_voice->requests.back().rate, 200);
    QVERIFY(!m_voice->requests.back().chime);

    child<QCheckBox>(QStringLiteral("speechBox"))->setChecked(false);
    press(QStringLiteral("drawButton"));
    // Speech off, the draw adds no request: still 6, the first call and these five.
    QCOMPARE(m_voice->requests.size(), std::size_t(6));
}

// The voice never finishes (the slowest engine): calls go on at once, each
// shown and saved, each handed to the voice in turn.
void TestCallerWindow::speechNeverHoldsACall()
{
    startGame(QStringLiteral("1-400"));
    // Each press adds exactly one call and one request, though the voice never ends.
    for (int k = 1; k <= 10; ++k) {
        press(QStringLiteral("drawButton"));
        const GameState &game = *m_window->game();
        QCOMPARE(game.calls().size(), std::size_t(k));
        QCOMPARE(child<FittedText>(QStringLiteral("lastNumber"))->text(), QString::number(game.calls().back()));
        QVERIFY(saved() == game.record());
        QCOMPARE(m_voice->requests.size(), std::size_t(k));
    }
}

void TestCallerWindow::speechFailureSaidOnce_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("failure");
    // The reason is either known at start or comes as a failure mid-game; the other column is
    // empty.
    QTest::newRow("no speech program installed") << "\"espeak-ng\" programı kurulu değil (Debian paketi espeak-ng)"
                                                 << "";
    QTest::newRow("no sound device, mid-game") << ""
                                               << "\"play\": Sorry, there is no default audio device configured";
}
// Said once in the window, kept in the status line; the game goes on
// silently, the voice no longer asked, until speech is turned on again.
void TestCallerWindow::speechFailureSaidOnce()
{
    QFETCH(QString, missing);
    QFETCH(QString, failure);
    m_voice->missing = missing;
    // Whichever column is not empty.
    const QString why = missing.isEmpty() ? failure : missing;
    const QString said = QStringLiteral("Sayılar sesli okunamıyor: %1. Oyun sessiz sürüyor.").arg(why);
    // At start when nothing can speak; at the failure mid-game otherwise.
    m_window->offerSavedGame();
    QCOMPARE(message(), missing.isEmpty() ? QString() : said);
    startGame(QStringLiteral("1-400"));
    press(QStringLiteral("drawButton"));
    const std::size_t asked = m_voice->requests.size();
    // With no voice at start the window never calls speak; otherwise the draw is spoken once.
    QCOMPARE(asked, missing.isEmpty() ? std::size_t(1) : std::size_t(0));
    if (!failure.isEmpty()) {
        m_voice->fail(failure);
        QCOMPARE(message(), said);
    }
    // A second failure must bring no message again: the draws below expect an empty one.
    if (!failure.isEmpty())
        m_voice->fail(failure);
    for (int k = 0; k < 3; ++k) {
        press(QStringLiteral("drawButton"));
        QCOMPARE(message(), QString());
    }
    // No draw after the failure reached the voice.
    QCOMPARE(m_voice->requests.size(), asked);
    QCOMPARE(text(QStringLiteral("status")), QStringLiteral("Sesli okuma yok: %1.").arg(why));

    // The voice is made available, and turning speech off and on again is what has it asked once
    // more.
    m_voice->missing.clear();
    child<QCheckBox>(QStringLiteral("speechBox"))->setChecked(false);
    child<QCheckBox>(QStringLiteral("speechBox"))->setChecked(true);
    QCOMPARE(text(QStringLiteral("status")), QString());
    press(QStringLiteral("drawButton"));
    QCOMPARE(m_voice->requests.size(), asked + 1);
}

// Speech on or off, the chime, the speed and the pace come back in the next
// window, from the caller's own settings file.
void TestCallerWindow::settingsRemembered()
{
    child<QCheckBox>(QStringLiteral("speechBox"))->setChecked(false);
    child<QCheckBox>(QStringLiteral("chimeBox"))->setChecked(false);
    child<QSlider>(QStringLiteral("rateSlider"))->setValue(180);
    type(QStringLiteral("paceEdit"), QStringLiteral("12"));
    // setText does not emit editingFinished, so it is sent here; the pace is taken only then.
    emit child<QLineEdit>(QStringLiteral("paceEdit"))->editingFinished();
    // The settings are written as they change, not only when the window closes.
    QVERIFY(QFile::exists(m_settingsPath));
    openWindow();
    QVERIFY(!child<QCheckBox>(QStringLiteral("speechBox"))->isChecked());
    QVERIFY(!child<QCheckBox>(QStringLiteral("chimeBox"))->isChecked());
    QCOMPARE(child<QSlider>(QStringLiteral("rateSlider"))->value(), 180);
    QCOMPARE(child<QLineEdit>(QStringLiteral("paceEdit"))->text(), QStringLiteral("12"));
    QCOMPARE(m_window->autoCaller()->pace(), 12);

    // A pace out of range is refused and the one before kept.
    type(QStringLiteral("paceEdit"), QStringLiteral("90"));
    emit child<QLineEdit>(QStringLiteral("paceEdit"))->editingFinished();
    QCOMPARE(message(), QStringLiteral("Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"90\" olamaz."));
    QCOMPARE(child<QLineEdit>(QStringLiteral("paceEdit"))->text(), QStringLiteral("12"));
    // The file still holds 12 after the refused 90.
    QCOMPARE(CallerSettings(m_settingsPath).load().pace, 12);
}

// Running by itself, the caller pauses at the first çinko, the first ikinci
// çinko and the first full card, and at the end; it will not start while
// the game waits for the organiser's choice.
void TestCallerWindow::automaticCallingPausesAtEachStage()
{
    startGame(QStringLiteral("1-400"));
    AutoCaller *automatic = m_window->autoCaller();
    QPushButton *autoButton = child<QPushButton>(QStringLiteral("autoButton"));
    QList<int> pausedAt;
    // At each full card, automatic calling is first tried and must refuse, then "Devam" lets play
    // go on.
    while (!m_window->game()->allCalled()) {
        if (m_window->game()->awaitsChoice()) {
            press(QStringLiteral("autoButton"));
            QCOMPARE(message(), QStringLiteral("Tombala çıktı: önce \"Devam\" ya da \"Yeni oyun\" seçin."));
            QVERIFY(!automatic->running() && !autoButton->isChecked());
            press(QStringLiteral("playOnButton"));
        }
        if (!automatic->running()) {
            press(QStringLiteral("autoButton"));
            QVERIFY(automatic->running() && autoButton->isChecked());
        }
        const std::size_t before = m_window->game()->calls().size();
        // tick makes one automatic draw at once, without waiting the pace.
        automatic->tick();
        QCOMPARE(m_window->game()->calls().size(), before + 1);
        const bool stage = !m_window->game()->announcements().empty();
        // After a tick, calling runs on exactly when the draw brought no announcement and numbers
        // remain; the button shows the same.
        QCOMPARE(automatic->running(), !stage && !m_window->game()->allCalled());
        QCOMPARE(autoButton->isChecked(), automatic->running());
        if (!automatic->running())
            pausedAt << int(m_window->game()->calls().size());
    }
    // First çinko, first ikinci çinko, first tombala, and at least the end.
    QVERIFY2(pausedAt.size() >= 4, qPrintable(QString::number(pausedAt.size())));
    const GameState &game = *m_window->game();
    for (Stage stage : kStages)
        QVERIFY(pausedAt.contains(game.winners(stage).front().call));
    // The last pause is at the 90th call.
    QCOMPARE(pausedAt.back(), 90);
    if (m_window->game()->awaitsChoice())
        press(QStringLiteral("playOnButton"));
    press(QStringLiteral("autoButton"));
    // With all 90 out, automatic calling is refused with the same message as a draw.
    QCOMPARE(message(), QStringLiteral("90 sayının hepsi çekildi."));
    QVERIFY(!automatic->running());
}

// After every call, undo, choice and new game the audience window shows what
// the organiser's shows: board, last number, count, calls so far, banner.
void TestCallerWindow::audienceFollowsTheOrganiser()
{
    // The button opens the audience window.
    press(QStringLiteral("audienceButton"));
    QVERIFY(audience()->isVisible());
    // One screen here: a window of its own, not full-screen.
    QVERIFY(!audience()->isFullScreen());
    // Compares every part the players see with the organiser's: board, last number, count, history
    // and banner.
    const auto same = [this] {
        const auto *organiserBoard = child<NumberBoard>(QStringLiteral("board"));
        const auto *audienceBoard = audience()->findChild<NumberBoard *>(QStringLiteral("audienceBoard"));
        QCOMPARE(audienceBoard->called(), organiserBoard->called());
        QCOMPARE(audienceBoard->last(), organiserBoard->last());
        QCOMPARE(audience()->findChild<FittedText *>(QStringLiteral("audienceLastNumber"))->text(),
            child<FittedText>(QStringLiteral("lastNumber"))->text());
        QCOMPARE(audience()->findChild<QLabel *>(QStringLiteral("audienceCallCount"))->text(),
            text(QStringLiteral("callCount")));
        QCOMPARE(audience()->findChild<CallHistory *>(QStringLiteral("audienceHistory"))->calls(),
            child<CallHistory>(QStringLiteral("history"))->calls());
        QCOMPARE(audience()->findChild<AnnouncementBanner *>(QStringLiteral("audienceBanner"))->lines(),
            child<AnnouncementBanner>(QStringLiteral("banner"))->lines());
    };
    same();
    startGame(QStringLiteral("1-400"));
    same();
    for (int number : kCardOne) {
        callNumber(number);
        same();
    }
    // The full card of card 1 reaches the audience's banner.
    QVERIFY(!child<AnnouncementBanner>(QStringLiteral("audienceBanner"), audience())->lines().isEmpty());
    press(QStringLiteral("undoButton"));
    same();
    callNumber(84);
    press(QStringLiteral("playOnButton"));
    same();
    press(QStringLiteral("drawButton"));
    same();
    // The game has calls, so yes is queued to let the new game replace it.
    m_answers = {true};
    startGame(QStringLiteral("1-50"));
    same();
    // The new game starts the audience's history empty.
    QCOMPARE(audience()->findChild<CallHistory *>(QStringLiteral("audienceHistory"))->calls(), std::vector<int>());

    // Closed by the window manager, its button says so.
    audience()->close();
    // Closed from outside, the window's button is unchecked.
    QVERIFY(!child<QPushButton>(QStringLiteral("audienceButton"))->isChecked());
}

// The players see nothing of the organiser's: no field, button, list or message.
void TestCallerWindow::audienceHasNoneOfTheOrganisersControls()
{
    startGame(QStringLiteral("1-400"));
    // 91 is refused, so the message holds text the audience must not show.
    type(QStringLiteral("numberEdit"), QStringLiteral("91"));
    press(QStringLiteral("markButton"));
    press(QStringLiteral("audienceButton"));
    QVERIFY(audience()->findChildren<QLineEdit *>().isEmpty());
    QVERIFY(audience()->findChildren<QAbstractButton *>().isEmpty());
    QVERIFY(audience()->findChildren<QAbstractItemView *>().isEmpty());
    for (const QLabel *label : audience()->findChildren<QLabel *>())
        QVERIFY2(
            label->text() != message() && !label->text().contains(QStringLiteral("Kart")), qPrintable(label->text()));
    QCOMPARE(audience()->windowTitle(), QStringLiteral("Zarneko Çekiliş – Seyirci ekranı"));
}

void TestCallerWindow::controlsStayInPlace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
}
// Through a whole game of 90 calls, with winners, announcements, a claim
// checked, messages and the choice after each full card, not one control of
// the window moves or changes its size, "Sayı çek" least of all.
void TestCallerWindow::controlsStayInPlace()
{
    QFETCH(QSize, size);
    m_window->resize(size);
    // Cards up to seven digits long make the widest winner rows.
    startGame(QStringLiteral("1-1200, 1000000-1000100"));
    // Two rounds of events, so layout changes posted in the first are handled before places are
    // taken.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Every named widget, shown or hidden, with its place in window coordinates.
    const auto places = [this] {
        std::map<QString, QRect> found;
        for (QWidget *control : m_window->findChildren<QWidget *>())
            if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
                found[control->objectName()] = QRect(control->mapTo(m_window.get(), QPoint()), control->size());
        return found;
    };
    const std::map<QString, QRect> start = places();
    int calls = 0;
    playToTheEnd([&] {
        ++calls;
        // A claim at the 30th call and a refused word at the 40th must move nothing either.
        if (calls == 30) {
            type(QStringLiteral("claimEdit"), QStringLiteral("1000090"));
            press(QStringLiteral("claimButton"));
        }
        if (calls == 40) {
            type(QStringLiteral("numberEdit"), QStringLiteral("ninety-one"));
            press(QStringLiteral("markButton"));
        }
        QCoreApplication::processEvents();
        const std::map<QString, QRect> now = places();
        QStringList moved;
        const auto shown = [](const QRect &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        for (const auto &[name, place] : start)
            if (now.at(name) != place)
                moved << QStringLiteral("%1 %2 -> %3").arg(name, shown(place), shown(now.at(name)));
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("after call %1: ").arg(calls) + moved.join(u';')));
    });
    // One check after each of the 90 calls.
    QCOMPARE(calls, 90);
}

// A thousand single cards in play: the summary says how many and names the
// first few, the whole list in its tooltip; the board keeps its size.
void TestCallerWindow::summaryOfManyCards()
{
    // A small window, so the summary must be cut short.
    m_window->resize(1024, 768);
    startGame(QStringLiteral("1-400"));
    QCoreApplication::processEvents();
    // The board's place before the long summary, compared at the end.
    const QRect board = child(QStringLiteral("board"))->geometry();
    QStringList cards;
    // A thousand single cards 7 apart, so none join into a range: 600000, 600007, … up to 600000 +
    // 7 × 999 = 606993.
    for (int k = 0; k < 1000; ++k)
        cards << QString::number(600000 + 7 * k);
    // The running game is replaced without further question.
    m_answers = {true};
    startGame(cards.join(QStringLiteral(", ")));
    QCoreApplication::processEvents();
    const QString summary = text(QStringLiteral("gameSummary"));
    QVERIFY2(summary.startsWith(QStringLiteral("Oyunda 1.000 kart: 600000, 600007")), qPrintable(summary));
    // The summary ends by counting the ranges it leaves out, between 990 and 999, depending on how
    // many fit.
    QVERIFY2(summary.contains(QRegularExpression(QStringLiteral(", … ve 99\\d aralık daha$"))), qPrintable(summary));
    const QLabel *label = child<QLabel>(QStringLiteral("gameSummary"));
    // The cut summary fits its label's width.
    QVERIFY(label->fontMetrics().horizontalAdvance(summary) <= label->width());
    const QString tooltip = label->toolTip();
    // 99 line breaks: the tooltip lists the thousand cards on 100 lines.
    QCOMPARE(tooltip.count(u'\n'), 99);
    QVERIFY(tooltip.startsWith(QStringLiteral("600000, 600007")));
    QVERIFY(tooltip.endsWith(QStringLiteral("606993")));
    QCOMPARE(child(QStringLiteral("board"))->geometry(), board);
}

// After every call each list shows its newest winners, whole, at its foot.
void TestCallerWindow::newestWinnersInSight()
{
    // 1200 cards give lists long enough to scroll.
    startGame(QStringLiteral("1-1200"));
    playToTheEnd([this] {
        QCoreApplication::processEvents();
        for (const char *name : {"firstRowList", "twoRowsList", "fullCardList"}) {
            const QTableView *list = child<QTableView>(QLatin1String(name));
            const int rows = list->model()->rowCount();
            if (rows == 0)
                continue;
            // The last row is the newest and must lie whole inside the list's visible part.
            const QRect newest = list->visualRect(list->model()->index(rows - 1, 0));
            QVERIFY2(list->viewport()->rect().contains(newest),
                qPrintable(QStringLiteral("%1 after call %2").arg(name).arg(m_window->game()->calls().size())));
        }
    });
}

// At 1024 x 768, rows of cards from 1,000,000 on still show their card
// number and their call.
void TestCallerWindow::narrowListsKeepCardAndCall()
{
    m_window->resize(1024, 768);
    startGame(QStringLiteral("1000000-1000400"));
    playToTheEnd();
    QCoreApplication::processEvents();
    for (const char *name : {"firstRowList", "twoRowsList", "fullCardList"}) {
        const QTableView *list = child<QTableView>(QLatin1String(name));
        const QModelIndex row = list->model()->index(list->model()->rowCount() - 1, 0);
        const qint64 card = row.data(WinnerListModel::CardRole).toLongLong();
        const int call = row.data(WinnerListModel::CallRole).toInt();
        // The row's card and call, laid out by the delegate's own rowText at the viewport's width
        // less 4.
        const QString shown = WinnerRowDelegate::rowText(list->fontMetrics(), list->viewport()->width() - 4, card, call,
            row.data(WinnerListModel::FirstRole).toBool());
        QVERIFY2(shown.contains(QString::number(card)) && shown.contains(QStringLiteral("%1.").arg(call)),
            qPrintable(shown));
        // The shown text fits the viewport.
        QVERIFY2(list->fontMetrics().horizontalAdvance(shown) <= list->viewport()->width(), qPrintable(shown));
    }
}

// Every label of a field and every button or choice has an Alt key, and no
// two the same.
void TestCallerWindow::everyLabelHasItsOwnAltKey()
{
    std::map<QString, QString> keys;
    QStringList texts;
    // Labels with a buddy are the labels of fields.
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        if (label->buddy())
            texts << label->text();
    for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        if (!qobject_cast<const QAbstractItemView *>(button->parentWidget())) // a table's corner button
            texts << button->text();
    // At least 17 labels and buttons were found.
    QVERIFY(texts.size() >= 17);
    for (const QString &text : texts) {
        // The key after the ampersand: "&Sayı çek" gives Alt+S, "&Geri al" Alt+G.
        const QString key = QKeySequence::mnemonic(text).toString();
        QVERIFY2(!key.isEmpty(), qPrintable(text + QStringLiteral(" has no Alt key")));
        QVERIFY2(!keys.count(key), qPrintable(QStringLiteral("%1 and %2 share %3").arg(keys[key], text, key)));
        keys[key] = text;
    }
}

// Space or Enter in the empty number field draws; a typed number and Enter
// marks it; Ctrl+Z takes the last call back; each key is in its button's
// tooltip.
void TestCallerWindow::keyboard()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    startGame(QStringLiteral("1-400"));
    QLineEdit *number = child<QLineEdit>(QStringLiteral("numberEdit"));
    // After "Yeni oyun" the focus is in the number field.
    QCOMPARE(QApplication::focusWidget(), number);
    // Space in the empty field draws once, Return once more.
    QTest::keyClick(number, Qt::Key_Space);
    QCOMPARE(m_window->game()->calls().size(), std::size_t(1));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(m_window->game()->calls().size(), std::size_t(2));
    // 45, or 46 when 45 was one of the two drawn.
    const int free = m_window->game()->called().test(45) ? 46 : 45;
    QTest::keyClicks(number, QString::number(free));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(m_window->game()->calls().back(), free);
    // Ctrl+Z takes the typed call back: two calls again.
    QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_window->game()->calls().size(), std::size_t(2));
    // The keypad's Enter draws as Return does.
    QTest::keyClick(number, Qt::Key_Enter);
    QCOMPARE(m_window->game()->calls().size(), std::size_t(3));
    // Space in the cards field is typing, not a draw.
    QTest::keyClick(child<QLineEdit>(QStringLiteral("cardsEdit")), Qt::Key_Space);
    QCOMPARE(m_window->game()->calls().size(), std::size_t(3));

    // Each button's tooltip names its key.
    QVERIFY(child(QStringLiteral("drawButton"))->toolTip().contains(QStringLiteral("Boşluk ya da Enter")));
    QVERIFY(child(QStringLiteral("undoButton"))->toolTip().contains(QStringLiteral("Ctrl+Z")));
    QVERIFY(child(QStringLiteral("fullScreenButton"))->toolTip().contains(QStringLiteral("F11")));
}

QTEST_MAIN(TestCallerWindow)
#include "tst_caller_window.moc"
