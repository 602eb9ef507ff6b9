// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page over real HTTP on the loopback address: each path's
// answer after a fixed game, the live changes, hostile requests, the
// connection limit, slow and silent clients, and the page switched off in
// the middle of its streams.
#include "base/program_error.h"
#include "caller/card_picture.h"
#include "caller/card_places.h"
#include "caller/listen_address.h"
#include "caller/players_server.h"
#include "card/card_cursor.h"
#include "http_client.h"
#include "sheet/font_substitutes.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace zarneko;

// Lets QTest data tables hold CardNumber columns, which addColumn<CardNumber> and QFETCH in the
// card tests need.
Q_DECLARE_METATYPE(zarneko::CardNumber)

namespace {

// Card 1's fifteen numbers, row by row (a full card at the fifteenth call),
// then numbers none of its rows holds.
const std::vector<int> kCalls {
    2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 5, 25, 40, 62, 84, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16};
// Indexed by a stage's value minus one, and in cardPage by the number of complete rows minus one.
// The same strings head the board's stage sections and a card's progress line.
const std::array<const char *, 3> kStageTitles {"Çinko", "İkinci çinko", "Tombala"};

// The game after these calls; after a full card the organiser plays on
// ("Devam").
std::unique_ptr<GameState> gameOf(const QString &cards, const std::vector<int> &calls)
{
    // The cards text is parsed the way the organiser types it, and the calls are then played in
    // the given order.
    auto game = std::make_unique<GameState>(CardsInPlay::parse(cards));
    for (int n : calls) {
        // A finished stage leaves the game waiting for the organiser's choice. With kCalls this
        // happens after the fifteenth call, when card 1 is full, and playOn lets the remaining
        // numbers be called.
        if (game->awaitsChoice())
            game->playOn();
        game->call(n);
    }
    return game;
}

// The items of the list with this class, as (class, text) pairs.
QList<std::pair<QString, QString>> listItems(const QByteArray &html, const QString &listClass, int nth = 0)
{
    // Only the nth list whose opening tag has exactly this class counts, as a whole string, with
    // no other attributes.
    const QString text = QString::fromUtf8(html);
    QRegularExpression list(
        QStringLiteral("<ol class=\"%1\">(.*?)</ol>").arg(listClass), QRegularExpression::DotMatchesEverythingOption);
    // The lazy match stops at the first closing tag, so a list nested inside another would cut the
    // outer one short.
    auto lists = list.globalMatch(text);
    QRegularExpressionMatch found;
    // Advances to the nth list. If there are fewer lists, found keeps the last one that matched.
    // If there are none, found stays empty, and so does the returned list.
    for (int i = 0; i <= nth && lists.hasNext(); ++i)
        found = lists.next();
    QList<std::pair<QString, QString>> items;
    // An item has either no class or one of lower-case letters, and text without tags. For
    // example, <li class="last">16</li> gives ("last", "16") and <li>3</li> gives ("", "3"). Items
    // in any other shape are skipped.
    QRegularExpression item(QStringLiteral("<li(?: class=\"([a-z]+)\")?>([^<]*)</li>"));
    for (auto it = item.globalMatch(found.captured(1)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        items << std::pair {m.captured(1), m.captured(2)};
    }
    return items;
}

// Returns the first capture group of the first match anywhere in the body, with dots also matching
// newlines. When nothing matches it returns an empty string, so a missing element fails the
// comparison rather than the test code.
QString firstMatch(const QByteArray &html, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
        .match(QString::fromUtf8(html))
        .captured(1);
}

} // namespace

// Each test starts from the same game, cards 1-400 after kCalls, and a fresh server on a free
// loopback port. A test may replace the game, which the server reads through a lambda, or restart
// the server with other connection limits.
class TestPlayersPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boardPage();
    void cardPage_data();
    void cardPage();
    void cardMissing_data();
    void cardMissing();
    void cardAsPrinted_data();
    void cardAsPrinted();
    void stateAsData();
    void noGameYet();
    void followsTheGame();
    void hostileRequests_data();
    void hostileRequests();
    void connectionLimit();
    void silentClientsClosed_data();
    void silentClientsClosed();
    void slowListenerDropped();
    void unreadAnswersBounded();
    void stoppedMidStream();
    void listenAddress_data();
    void listenAddress();
    void refusedListenAddress_data();
    void refusedListenAddress();
    void portInUse();
    void addressesToType();

private:
    // Called from init with the default limits. Tests that need a shorter idle time, a smaller
    // queue or a long wait call it again.
    void serve(ConnectionLimits limits = {});
    // The port the server actually bound, because serve asks for port 0 and lets the system pick
    // one.
    quint16 port() const { return m_server->port(); }

    // Replacing this pointer changes the game the server shows with no restart, and resetting it
    // to null shows the pages with no game.
    std::unique_ptr<GameState> m_game;
    std::unique_ptr<PlayersServer> m_server;
};

void TestPlayersPage::initTestCase()
{
    registerFontSubstitutes();
}

void TestPlayersPage::init()
{
    m_game = gameOf(QStringLiteral("1-400"), kCalls);
    serve();
}

void TestPlayersPage::cleanup()
{
    // The server is released first, while the game its lambda reads still exists.
    m_server.reset();
    m_game.reset();
}

void TestPlayersPage::serve(ConnectionLimits limits)
{
    // The old server and its connections are gone before the new one is built, so only one server
    // runs at a time.
    m_server.reset();
    // Port 0 on LocalHost: the system picks a free port, which port() then reports.
    m_server = std::make_unique<PlayersServer>(
        [this] { return m_game.get(); }, ListenAddress {QHostAddress(QHostAddress::LocalHost), 0}, limits);
}

// "/": the board with the called numbers marked, the last one large, the
// calls in order and each stage's winners, as the game has them.
void TestPlayersPage::boardPage()
{
    // fetch opens its own connection to the port and returns the parsed status, headers and body.
    const HttpAnswer answer = fetch(port(), "/");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.header("Content-Type"), QByteArray("text/html; charset=utf-8"));
    QVERIFY(answer.header("Content-Security-Policy").startsWith("default-src 'none'"));
    QCOMPARE(answer.header("Cache-Control"), QByteArray("no-store"));

    // 16 is the last of kCalls.
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<p class=\"last-number\">([^<]*)</p>")), QStringLiteral("16"));
    // kCalls holds 28 numbers, so 90 - 28 = 62 remain.
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<p class=\"count\">([^<]*)</p>")),
        QStringLiteral("28 sayı çekildi, 62 kaldı"));

    const auto board = listItems(answer.body, QStringLiteral("board"));
    QCOMPARE(board.size(), 90);
    for (int n = 1; n <= 90; ++n) {
        // A number counts as called when kCalls contains it anywhere.
        const bool called = std::find(kCalls.begin(), kCalls.end(), n) != kCalls.end();
        const auto &[mark, text] = board[n - 1];
        QCOMPARE(text, QString::number(n));
        // Exactly one cell, 16, is marked last rather than called. Every other called number is
        // marked called, and uncalled cells have no class.
        QCOMPARE(mark, n == 16 ? QStringLiteral("last") : called ? QStringLiteral("called") : QString());
    }

    QStringList calls;
    for (const auto &item : listItems(answer.body, QStringLiteral("call-list")))
        calls << item.second;
    QStringList expected;
    for (int n : kCalls)
        expected << QString::number(n);
    QCOMPARE(calls, expected);

    // For each stage, i = stage - 1 picks both the stage's title and its winner list, counted in
    // page order.
    for (Stage stage : kStages) {
        const std::size_t i = std::size_t(stage) - 1;
        const std::vector<Winner> &winners = m_game->winners(stage);
        // These calls give every stage at least one winner, so each title and list must be
        // present.
        QVERIFY(!winners.empty());
        const QString title = firstMatch(
            answer.body, QStringLiteral("<section class=\"stage\"><h3>(%1: [^<]*)</h3>").arg(kStageTitles[i]));
        QCOMPARE(title, QStringLiteral("%1: %2 kart").arg(kStageTitles[i]).arg(winners.size()));
        const auto items = listItems(answer.body, QStringLiteral("winner-list"), int(i));
        // The list shows at most kWinnersShown winners, plus one extra item when more won. The
        // text of that extra item is not checked here.
        QCOMPARE(items.size(),
            qsizetype(std::min<std::size_t>(winners.size(), PlayersPages::kWinnersShown))
                + (winners.size() > PlayersPages::kWinnersShown ? 1 : 0));
        for (std::size_t w = 0; w < std::min<std::size_t>(winners.size(), PlayersPages::kWinnersShown); ++w) {
            QCOMPARE(items[qsizetype(w)].second,
                QStringLiteral("Kart %1 · %2.\u00a0sayıda").arg(winners[w].card).arg(winners[w].call));
            // The first class marks exactly the winners the game reports as first for that stage.
            QCOMPARE(items[qsizetype(w)].first == QStringLiteral("first"), m_game->isFirstWinner(stage, winners[w]));
        }
    }
    // Card 1 is the one full card of these calls: the first and only tombala.
    QCOMPARE(m_game->winners(Stage::FullCard), (std::vector<Winner> {{1, 15}}));
}

void TestPlayersPage::cardPage_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<CardNumber>("number");

    QTest::newRow("card 1, full") << QByteArray("/kart/1") << CardNumber(1);
    // Leading zeros are read as the same number, so this row expects card 1's page.
    QTest::newRow("leading zeros") << QByteArray("/kart/0001") << CardNumber(1);
    QTest::newRow("card 2") << QByteArray("/kart/2") << CardNumber(2);
    QTest::newRow("last card in play") << QByteArray("/kart/400") << CardNumber(400);
}

// "/kart/N": the card's stage and the calls that brought it, from the
// game's own claim check.
void TestPlayersPage::cardPage()
{
    QFETCH(QByteArray, path);
    QFETCH(CardNumber, number);

    const HttpAnswer answer = fetch(port(), path);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.header("Content-Type"), QByteArray("text/html; charset=utf-8"));
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<h1>([^<]*)</h1>")), QStringLiteral("Kart %1").arg(number));
    // completeRows decides the progress line. For example, 2 complete rows gives kStageTitles[1]
    // with an exclamation mark, "İkinci çinko!".
    const int rows = m_game->completeRows(number);
    // The class may go on past "progress", so "progress missing" also matches.
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<p class=\"progress[^\"]*\">([^<]*)</p>")),
        rows == 0 ? QStringLiteral("Henüz tamamlanan sıra yok") : QString::fromUtf8(kStageTitles[rows - 1]) + u'!');
    // Card 1's rows are the first, second and third groups of five in kCalls, so its stages come
    // at the 5th, 10th and 15th calls.
    if (number == 1)
        QCOMPARE(firstMatch(answer.body, QStringLiteral("<p class=\"progress-detail\">([^<]*)</p>")),
            QStringLiteral("Çinko 5. sayıda, ikinci çinko 10. sayıda, tombala 15. sayıda."));
    // The card page also shows the game's last call, 16.
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<b class=\"last-number\">([^<]*)</b>")), QStringLiteral("16"));
}

void TestPlayersPage::cardMissing_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QString notInPlay = QStringLiteral("Kart %1 bu oyunda yok.");
    QTest::newRow("not in play") << QByteArray("/kart/401") << "Kart 401" << notInPlay.arg(401);
    QTest::newRow("card 0") << QByteArray("/kart/0") << "Kart 0" << notInPlay.arg(0);
    // The first card number above the signed 32-bit range.
    QTest::newRow("past 32 bits") << QByteArray("/kart/2147483648") << "Kart 2147483648" << notInPlay.arg(2147483648);
    // Per its row name, the last card number; it is not in play here, so it gets the same
    // not-in-play page.
    QTest::newRow("last card number") << QByteArray("/kart/10000000000") << "Kart 10000000000"
                                      << notInPlay.arg(10000000000);
    QTest::newRow("past the last card number")
        << QByteArray("/kart/10000000001") << "Kart 10000000001" << notInPlay.arg(10000000001);
    // A number too long to show is cut to twenty nines and an ellipsis, in both the title and the
    // message.
    const QString manyNines = QString(20, u'9') + u'…';
    QTest::newRow("beyond every number") << "/kart/" + QByteArray(40, '9') << "Kart " + manyNines
                                         << notInPlay.arg(manyNines);
    // Paths that are not a plain run of digits after /kart/ get a different title and a hint of
    // the right form.
    const QString noPage = QStringLiteral("Kart adresi /kart/ ve kartın numarasıdır, örneğin /kart/17.");
    QTest::newRow("letters") << QByteArray("/kart/abc") << "Sayfa yok" << noPage;
    QTest::newRow("sign") << QByteArray("/kart/+1") << "Sayfa yok" << noPage;
    QTest::newRow("no number") << QByteArray("/kart/") << "Sayfa yok" << noPage;
    // An extra segment after a number is a page that does not exist at all, with its own message.
    QTest::newRow("below a card") << QByteArray("/kart/1/x") << "Sayfa yok"
                                  << "Oyuncu sayfasında böyle bir sayfa yok; tahtaya dönün.";
}

// A card not in play, or no card at all: a Turkish message with 404, and
// no card picture.
void TestPlayersPage::cardMissing()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, title);
    QFETCH(QString, message);

    const HttpAnswer answer = fetch(port(), path);
    QCOMPARE(answer.status, 404);
    QCOMPARE(answer.header("Content-Type"), QByteArray("text/html; charset=utf-8"));
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<h1>([^<]*)</h1>")), title);
    // Both message shapes are accepted: the progress paragraph marked missing, and the plain
    // message paragraph.
    QCOMPARE(firstMatch(answer.body, QStringLiteral("<p class=\"(?:progress missing|message)\">([^<]*)</p>")), message);
    // A failed card page carries no SVG, so no card is drawn.
    QVERIFY(!answer.body.contains("<svg"));
}

void TestPlayersPage::cardAsPrinted_data()
{
    QTest::addColumn<CardNumber>("number");
    QTest::newRow("card 1") << CardNumber(1);
    QTest::newRow("card 6, slot 2") << CardNumber(6);
    QTest::newRow("card 400") << CardNumber(400);
    QTest::newRow("a card number of seven digits") << CardNumber(1234567);
    QTest::newRow("a card past 32 bits") << CardNumber(4294967297);
}

// The card on the page carries the printed card's numbers in the places
// where the sheet prints them, over the same card picture, and rings the
// called numbers where the claim check does.
void TestPlayersPage::cardAsPrinted()
{
    QFETCH(CardNumber, number);
    // Adds the two large cards to the cards in play, so their pages answer 200. The calls stay
    // those of kCalls.
    m_game = gameOf(QStringLiteral("1-400, 1234567, 4294967297"), kCalls);
    const HttpAnswer answer = fetch(port(), "/kart/" + QByteArray::number(number));
    QCOMPARE(answer.status, 200);
    // The greedy match spans from the first <svg to the last </svg>.
    const QString svg = firstMatch(answer.body, QStringLiteral("(<svg.*</svg>)"));
    const Card card = CardCursor::card(number);
    const CardPlaces &places = cardPlaces();

    // Groups: 1 is x, 2 is the baseline y, 3 is an optional font size, and 4 is the digits.
    QRegularExpression text(
        QStringLiteral("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"(?: font-size=\"([0-9.]+)\")?>(\\d+)</text>"));
    QList<QRegularExpressionMatch> texts;
    for (auto it = text.globalMatch(svg); it.hasNext();)
        texts << it.next();
    // Fifteen card numbers, then the card number as the last text.
    QCOMPARE(texts.size(), 16);
    // The order row A, row B, row C matches both the text order and the order of the places'
    // number boxes.
    const std::array<std::int32_t, 15> numbers {card.rowA[0], card.rowA[1], card.rowA[2], card.rowA[3], card.rowA[4],
        card.rowB[0], card.rowB[1], card.rowB[2], card.rowB[3], card.rowB[4], card.rowC[0], card.rowC[1], card.rowC[2],
        card.rowC[3], card.rowC[4]};
    int ringsExpected = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const QRegularExpressionMatch &m = texts[qsizetype(i)];
        const QRectF &label = places.numbers[i];
        QCOMPARE(m.captured(4).toInt(), numbers[i]);
        // Horizontally centred on the label box, within 0.1 of a unit.
        QVERIFY(std::abs(m.captured(1).toDouble() - label.center().x()) < 0.1);
        // The baseline lies within the label's box, as printed digits do.
        QVERIFY(m.captured(2).toDouble() > label.top() && m.captured(2).toDouble() < label.bottom());
        const bool called = std::find(kCalls.begin(), kCalls.end(), numbers[i]) != kCalls.end();
        // A bool adds 1 when the number was called.
        ringsExpected += called;
        if (called) {
            const QPointF centre = calledRing(label).center();
            // The ring's centre, written with one decimal, must open an ellipse element. For
            // example, a centre of (12.34, 5.67) must appear as <ellipse cx="12.3" cy="5.7".
            QVERIFY2(svg.contains(QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\"")
                                      .arg(centre.x(), 0, 'f', 1)
                                      .arg(centre.y(), 0, 'f', 1)),
                qPrintable(QString::number(numbers[i])));
        }
    }
    // No other ellipses appear, so the count matches the called numbers on this card.
    QCOMPARE(svg.count(QStringLiteral("<ellipse")), ringsExpected);
    const QRegularExpressionMatch &cardNumber = texts.last();
    QCOMPARE(cardNumber.captured(4).toLongLong(), number);
    // The card number is the last text and is centred on its box. The check after this ties a font
    // size under 63.5 to numbers above 999: cards 1234567 and 4294967297 must carry one, while
    // cards 1, 6 and 400 have none or a larger one.
    QVERIFY(std::abs(cardNumber.captured(1).toDouble() - places.cardNumber.center().x()) < 0.1);
    // Seven digits are drawn smaller, to fit the box as on paper.
    QCOMPARE(!cardNumber.captured(3).isEmpty() && cardNumber.captured(3).toDouble() < 63.5, number > 999);

    // Under the numbers, the card picture as the sheet composes it.
    const QString picture = firstMatch(answer.body, QStringLiteral("<image href=\"data:image/png;base64,([^\"]+)\""));
    // The picture is embedded as a base64 PNG in the image's href.
    const QImage shown = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()), "PNG");
    QVERIFY(!shown.isNull());
    // Converted to RGB32, then compared pixel for pixel with blankCardPicture at the decoded
    // width. The rings are checked separately above, as SVG ellipses.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), blankCardPicture(shown.width()));
}

// "/state.json": the cards in play as typed, the calls in order and each
// stage's winners with their calls, exactly the game's own.
void TestPlayersPage::stateAsData()
{
    const HttpAnswer answer = fetch(port(), "/state.json");
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    // Allows any origin to read the state.
    QCOMPARE(answer.header("Access-Control-Allow-Origin"), QByteArray("*"));
    QJsonParseError error;
    // A parse failure gives an empty object, and the error check that follows catches it.
    const QJsonObject state = QJsonDocument::fromJson(answer.body, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);

    QCOMPARE(state.value(QStringLiteral("playing")).toBool(), true);
    QCOMPARE(state.value(QStringLiteral("cardsInPlay")).toString(), QStringLiteral("1-400"));
    QCOMPARE(state.value(QStringLiteral("cardsInPlayCount")).toInt(), 400);
    QCOMPARE(state.value(QStringLiteral("last")).toInt(), 16);
    // The JSON carries the server's current version counter.
    QCOMPARE(state.value(QStringLiteral("version")).toInteger(), qint64(m_server->version()));
    std::vector<int> calls;
    for (const QJsonValue &n : state.value(QStringLiteral("calls")).toArray())
        calls.push_back(n.toInt());
    QCOMPARE(calls, kCalls);

    const QJsonObject winners = state.value(QStringLiteral("winners")).toObject();
    // QJsonObject returns its keys sorted, so the expected order is alphabetical, not stage order.
    QCOMPARE(winners.keys(), (QStringList {"firstRow", "fullCard", "twoRows"}));
    // Maps a stage's value minus one to its JSON key.
    const std::array<const char *, 3> keys {"firstRow", "twoRows", "fullCard"};
    for (Stage stage : kStages) {
        const QJsonObject listed = winners.value(QLatin1String(keys[std::size_t(stage) - 1])).toObject();
        std::vector<Winner> shown;
        for (const QJsonValue &w : listed.value(QStringLiteral("listed")).toArray())
            shown.push_back({w[QStringLiteral("card")].toInteger(), w[QStringLiteral("call")].toInt()});
        // The listed array, as (card, call) pairs, must equal the game's whole winner list for
        // each stage.
        QCOMPARE(shown, m_game->winners(stage));
        // count is the full number of winners for the stage.
        QCOMPARE(listed.value(QStringLiteral("count")).toInt(), int(m_game->winners(stage).size()));
    }
}

// Switched on before the first "Yeni oyun": the pages say so and wait.
void TestPlayersPage::noGameYet()
{
    // The server's lambda now returns null, which stands for no game yet.
    m_game.reset();
    const HttpAnswer board = fetch(port(), "/");
    QCOMPARE(board.status, 200);
    QCOMPARE(firstMatch(board.body, QStringLiteral("<p class=\"count\">([^<]*)</p>")),
        QStringLiteral("Oyun henüz başlamadı"));
    // The board still lays out all 90 cells, none of them marked called.
    QCOMPARE(listItems(board.body, QStringLiteral("board")).size(), 90);
    QVERIFY(!board.body.contains("class=\"called\""));

    // With no game, every card page is a 404 carrying the not-started message.
    const HttpAnswer card = fetch(port(), "/kart/1");
    QCOMPARE(card.status, 404);
    QCOMPARE(firstMatch(card.body, QStringLiteral("<p class=\"progress[^\"]*\">([^<]*)</p>")),
        QStringLiteral("Oyun henüz başlamadı."));

    const QJsonObject state = QJsonDocument::fromJson(fetch(port(), "/state.json").body).object();
    QCOMPARE(state.value(QStringLiteral("playing")).toBool(), false);
    QVERIFY(state.value(QStringLiteral("calls")).toArray().isEmpty());
    // last is a JSON null when nothing has been called.
    QVERIFY(state.value(QStringLiteral("last")).isNull());
}

// "/events": the game as it stands at once, then again after every call,
// undo and new game; each is the board page's own part at that version.
void TestPlayersPage::followsTheGame()
{
    // RawConnection is kept open, so events can be read as they arrive.
    RawConnection listener(port());
    listener.get("/events");
    QVERIFY(listener.waitEvents(1));
    QVERIFY(listener.received().startsWith("HTTP/1.1 200 OK\r\n"));
    QVERIFY(listener.received().contains("Content-Type: text/event-stream"));
    // A /events connection counts as a listener.
    QCOMPARE(m_server->listenerCount(), 1);

    const auto lastShown = [&listener](qsizetype i) {
        return firstMatch(listener.events().at(i).data, QStringLiteral("<p class=\"last-number\">([^<]*)</p>"));
    };
    // An event matches when its id is the server's current version and its data is exactly the
    // content of the board page fetched now, inside main id="game".
    const auto matchesBoardPage = [this, &listener](qsizetype i) {
        const HttpAnswer page = fetch(port(), "/");
        const ServerEvent event = listener.events().at(i);
        return event.id == QByteArray::number(m_server->version())
            && page.body.contains("<main id=\"game\">" + event.data + "</main>");
    };
    // The first event arrives at once, before any change.
    QCOMPARE(lastShown(0), QStringLiteral("16"));
    QVERIFY(matchesBoardPage(0));

    // The test changes the game and then tells the server, as the organiser's window would.
    m_game->call(17);
    m_server->gameChanged();
    QVERIFY(listener.waitEvents(2));
    QCOMPARE(lastShown(1), QStringLiteral("17"));
    // Item 16 of the board is number 17, now marked last.
    QCOMPARE(listItems(listener.events().at(1).data, QStringLiteral("board")).at(16).first, QStringLiteral("last"));
    QVERIFY(matchesBoardPage(1));

    // After the undo, 16 is last again and 17 is unmarked.
    m_game->undo();
    m_server->gameChanged();
    QVERIFY(listener.waitEvents(3));
    QCOMPARE(lastShown(2), QStringLiteral("16"));
    QCOMPARE(listItems(listener.events().at(2).data, QStringLiteral("board")).at(16).first, QString());

    // A new game with no calls: the last number shows an en dash, and card 11 is out of play.
    m_game = gameOf(QStringLiteral("1-10"), {});
    m_server->gameChanged();
    QVERIFY(listener.waitEvents(4));
    QCOMPARE(lastShown(3), QStringLiteral("–"));
    QVERIFY(!listener.events().at(3).data.contains("class=\"called\""));
    QVERIFY(matchesBoardPage(3));
    QCOMPARE(fetch(port(), "/kart/11").status, 404);

    // Each event's id is one above the one before.
    const QList<ServerEvent> events = listener.events();
    for (qsizetype i = 1; i < events.size(); ++i)
        QCOMPARE(events[i].id.toULongLong(), events[i - 1].id.toULongLong() + 1);

    // Changes made in one go are sent once, as they stand at the end.
    m_game->call(1);
    // Two changes with no event read in between.
    m_server->gameChanged();
    m_game->call(2);
    m_server->gameChanged();
    QVERIFY(listener.waitEvents(5));
    // Gives a sixth event time to arrive if one were sent. The size check then proves only one
    // was.
    QTest::qWait(100);
    QCOMPARE(listener.events().size(), 5);
    QCOMPARE(listener.events().last().id, QByteArray::number(m_server->version()));
    QCOMPARE(lastShown(4), QStringLiteral("2"));
}

void TestPlayersPage::hostileRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    // Each row is a complete raw request and the status expected from it.
    QTest::addColumn<int>("status"); // 0: closed without an answer

    // Ends the request line and adds a Host header. Each row adds its own final blank line.
    const QByteArray host = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    QTest::newRow("unknown path") << "GET /oyun" + host + "\r\n" << 404;
    // The names of the page's own files are not served as paths.
    QTest::newRow("the page's own files") << "GET /players/board.html" + host + "\r\n" << 404;
    QTest::newRow("a file of the computer") << "GET /etc/passwd" + host + "\r\n" << 404;
    // Paths with dot segments, encoded slashes or encoded dots are refused with 400, not resolved.
    QTest::newRow("dot segments") << "GET /../../etc/passwd" + host + "\r\n" << 400;
    QTest::newRow("dot segment in a card") << "GET /kart/../state.json" + host + "\r\n" << 400;
    QTest::newRow("single dot") << "GET /./state.json" + host + "\r\n" << 400;
    QTest::newRow("encoded slash") << "GET /kart%2F1" + host + "\r\n" << 400;
    QTest::newRow("encoded dots") << "GET /%2e%2e/%2e%2e/etc/passwd" + host + "\r\n" << 400;
    // Qt reads an encoded letter or digit as itself: the same card.
    QTest::newRow("encoded digit") << "GET /kart/%31" + host + "\r\n" << 200;
    // Read as a host name, with no path.
    QTest::newRow("double slash") << "GET //state.json" + host + "\r\n" << 404;
    // A body of exactly the declared 4 bytes, so only the method is refused.
    QTest::newRow("post") << "POST /state.json" + host + "Content-Length: 4\r\n\r\n{\"a\"" << 405;
    QTest::newRow("delete") << "DELETE /" + host + "\r\n" << 405;
    QTest::newRow("head") << "HEAD /" + host + "\r\n" << 405;
    // A query string is ignored; the state is served as usual.
    QTest::newRow("query changes nothing") << "GET /state.json?calls=1" + host + "\r\n" << 200;
    // An oversized URL, header, number of headers or body gets 431.
    QTest::newRow("long url") << "GET /kart/" + QByteArray(20'000, '1') + host + "\r\n" << 431;
    QTest::newRow("long header") << "GET /" + host + "X-Pad: " + QByteArray(20'000, 'a') + "\r\n\r\n" << 431;
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += "X-Header-" + QByteArray::number(i) + ": a\r\n";
    // A thousand short headers, each small, together past the limit.
    QTest::newRow("many headers") << "GET /" + host + many + "\r\n" << 431;
    QTest::newRow("large body") << "POST /" + host + "Content-Length: 100000\r\n\r\n" + QByteArray(100'000, 'x') << 431;
    // A WebSocket upgrade is not accepted, and gets 400.
    QTest::newRow("websocket") << "GET /ws" + host
            + "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n"
                               << 400;
    // No HTTP request line: the connection is closed with nothing sent.
    QTest::newRow("no request at all") << QByteArray("HELLO\r\n\r\n") << 0;
}

// Only the page's paths exist; anything else, or anything too large, is
// refused with 400, 404, 405 or 431, and nothing changes the game.
void TestPlayersPage::hostileRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    // Snapshot of the game, compared at the end, so no request may change it.
    const GameRecord before = m_game->record();

    // The upgrade makes Qt's WebSocket server print this warning. ignoreMessage also fails the row
    // if the warning never comes.
    if (request.contains("Upgrade: websocket"))
        QTest::ignoreMessage(QtWarningMsg,
            "WebSocket received but no slots connected to QWebSocketServer::newConnection or request not handled");
    RawConnection connection(port());
    connection.send(request);
    // Status 0 means the server closes the connection with no bytes sent.
    if (status == 0) {
        QVERIFY(connection.waitClosed());
        QVERIFY(connection.received().isEmpty());
    } else {
        QVERIFY(connection.waitAnswer());
        QCOMPARE(connection.answer().status, status);
        // After a 431 the connection is closed as well.
        if (status == 431)
            QVERIFY(connection.waitClosed());
        if (status == 405)
            QCOMPARE(connection.answer().header("Allow"), QByteArray("GET"));
        // The 405 answer to HEAD has no body.
        if (request.startsWith("HEAD"))
            QCOMPARE(connection.answer().header("Content-Length"), QByteArray("0"));
    }
    // The game is unchanged, and the server still serves the board.
    QCOMPARE(m_game->record(), before);
    QCOMPARE(fetch(port(), "/").status, 200);
}

// A thousand connections at once are held; the next is told politely that
// there is no room, and a place that frees is taken again.
void TestPlayersPage::connectionLimit()
{
    ConnectionLimits limits;
    // Long enough that no connection is closed as idle while a thousand open.
    limits.idleTime = std::chrono::minutes(10); // the crowd waits while it gathers
    serve(limits);
    // The default limit this test expects.
    QCOMPARE(limits.mostConnections, 1000);

    std::vector<std::unique_ptr<RawConnection>> crowd;
    // The connections only open and send nothing, which is enough to fill every place.
    for (int i = 0; i < limits.mostConnections; ++i)
        crowd.push_back(std::make_unique<RawConnection>(port()));
    // Up to 30 seconds for the server to count all of them.
    QVERIFY(QTest::qWaitFor([this, &limits] { return m_server->connectionCount() == limits.mostConnections; }, 30'000));
    // One of the crowd becomes a listener, to check events still reach it later.
    crowd.front()->get("/events");
    QVERIFY(crowd.front()->waitEvents(1));

    // The 1001st connection, past the limit.
    RawConnection refused(port());
    refused.get("/");
    QVERIFY(refused.waitAnswer());
    QCOMPARE(refused.answer().status, 503);
    QCOMPARE(refused.answer().header("Retry-After"), QByteArray("10"));
    QVERIFY(refused.answer().body.startsWith("Oyuncu sayfasında şu anda yer yok"));
    QVERIFY(refused.waitClosed());
    // The refused connection never took a place.
    QCOMPARE(m_server->connectionCount(), limits.mostConnections);

    // The listener among the crowd still hears the game.
    m_game->call(17);
    m_server->gameChanged();
    QVERIFY(crowd.front()->waitEvents(2));

    // Aborting one connection frees its place. The count then drops by one, and a new fetch gets
    // in.
    crowd.back()->socket().abort();
    QVERIFY(QTest::qWaitFor(
        [this, &limits] { return m_server->connectionCount() == limits.mostConnections - 1; }, kWaitMs));
    QCOMPARE(fetch(port(), "/").status, 200);
}

void TestPlayersPage::silentClientsClosed_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("half a request") << QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    QTest::newRow("one byte") << QByteArray("G");
}

// A connection that completes no request within the idle time is closed,
// and so is one that did and then stays silent; a listening page is not.
void TestPlayersPage::silentClientsClosed()
{
    QFETCH(QByteArray, sent);
    ConnectionLimits limits;
    // A short idle time keeps the waits in this test short.
    limits.idleTime = std::chrono::milliseconds(300);
    serve(limits);

    // The listener opens first, so it has been silent at least as long as the connections the
    // server closes.
    RawConnection listener(port());
    listener.get("/events");
    QVERIFY(listener.waitEvents(1));
    // The row's bytes, possibly none, never make a complete request.
    RawConnection silent(port());
    QVERIFY(silent.connected());
    silent.send(sent);
    QVERIFY(silent.waitClosed());
    // Closed without any answer.
    QVERIFY(silent.answer().status == 0);

    // After its answer this connection stays open and silent, and the server closes it too.
    RawConnection answered(port());
    answered.get("/");
    QVERIFY(answered.waitAnswer());
    QCOMPARE(answered.answer().status, 200);
    QVERIFY(answered.waitClosed());

    // The listener has sent nothing for longer than the idle time, yet it stays open and still
    // gets the next change.
    QVERIFY(!listener.closed());
    m_game->call(17);
    m_server->gameChanged();
    QVERIFY(listener.waitEvents(2));
}

// A page that stops reading is dropped once its queue is full; the others
// go on receiving every change.
void TestPlayersPage::slowListenerDropped()
{
    ConnectionLimits limits;
    // A small queue, so the stalled page overflows quickly.
    limits.mostQueued = 32 * 1024;
    serve(limits);

    RawConnection reader(port());
    reader.get("/events");
    QVERIFY(reader.waitEvents(1));
    // A page that reads nothing: Qt stops taking what comes once its small
    // buffer is full, and the system's window closes.
    QTcpSocket stalled;
    // A small read buffer and a small receive buffer make the server's writes back up after a few
    // kilobytes.
    stalled.setReadBufferSize(1024);
    stalled.connectToHost(QHostAddress::LocalHost, port());
    QVERIFY(stalled.waitForConnected(kWaitMs));
    stalled.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    stalled.write("GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QVERIFY(QTest::qWaitFor([this] { return m_server->listenerCount() == 2; }, kWaitMs));

    // Stops as soon as the server drops the stalled page. After that, changes equals the number of
    // changes made, since the count is raised after each one.
    int changes = 0;
    for (; changes < 40'000 && m_server->listenerCount() == 2; ++changes) {
        // Alternating a call of 17 and its undo gives a fresh board each time while the game stays
        // small.
        if (changes % 2 == 0)
            m_game->call(17);
        else
            m_game->undo();
        m_server->gameChanged();
        // Runs the event loop, so the server writes each change before the next one.
        QTest::qWait(0);
    }
    // Only the reading page is left.
    QCOMPARE(m_server->listenerCount(), 1);
    // The reader got the first event plus one for every change, the last at the current version.
    QVERIFY(reader.waitEvents(1 + changes));
    QCOMPARE(reader.events().last().id, QByteArray::number(m_server->version()));
}

// A client that asks again and again and reads none of the answers is
// closed once they pile up; nobody else notices.
void TestPlayersPage::unreadAnswersBounded()
{
    ConnectionLimits limits;
    // Without this the connection could be closed for idling, which is not what this test checks.
    limits.idleTime = std::chrono::minutes(1); // not closed for its silence
    serve(limits);
    QTcpSocket stalled;
    stalled.setReadBufferSize(1024);
    stalled.connectToHost(QHostAddress::LocalHost, port());
    QVERIFY(stalled.waitForConnected(kWaitMs));
    stalled.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    QVERIFY(QTest::qWaitFor([this] { return m_server->connectionCount() == 1; }, kWaitMs));
    // One request after another, each answered, none read.
    for (int i = 0; i < 1000 && m_server->connectionCount() == 1; ++i) {
        // Each request is answered in full; the answers pile up unread in the server's queue for
        // this connection.
        stalled.write("GET /kart/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        // Lets the server read and answer between requests. The loop ends early once the server
        // closes the connection.
        QTest::qWait(1);
    }
    // The client was closed, and a fresh fetch still works.
    QCOMPARE(m_server->connectionCount(), 0);
    QCOMPARE(fetch(port(), "/kart/1").status, 200);
}

// Switching the page off closes every connection at once, listening or
// not, and the port no longer answers.
void TestPlayersPage::stoppedMidStream()
{
    // Three listeners, each sure to be streaming before the switch-off.
    std::vector<std::unique_ptr<RawConnection>> listeners;
    for (int i = 0; i < 3; ++i) {
        listeners.push_back(std::make_unique<RawConnection>(port()));
        listeners.back()->get("/events");
        QVERIFY(listeners.back()->waitEvents(1));
    }
    // Answered and left open.
    RawConnection kept(port());
    kept.get("/");
    QVERIFY(kept.waitAnswer());
    RawConnection halfway(port());
    // A request line with no headers and no blank line, so the request never completes.
    halfway.send("GET /kart/1 HTTP/1.1\r\n");
    // Three listeners, one answered connection and one half request.
    QVERIFY(QTest::qWaitFor([this] { return m_server->connectionCount() == 5; }, kWaitMs));

    // Saved before the reset, since port() and version() read the server.
    const quint16 was = port();
    const quint64 lastVersion = m_server->version();
    // Destroying the server is how the page is switched off.
    m_server.reset();
    for (const auto &listener : listeners)
        QVERIFY(listener->waitClosed());
    QVERIFY(kept.waitClosed());
    QVERIFY(halfway.waitClosed());

    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, was);
    // Nothing listens on the old port any more, so the connection is refused.
    QVERIFY(!again.waitForConnected(kWaitMs));
    QCOMPARE(again.error(), QAbstractSocket::ConnectionRefusedError);

    // Switched on again, it counts on: a page left open takes what it sends.
    serve();
    // The new server's version starts above the last one the old server sent.
    QVERIFY(m_server->version() > lastVersion);
}

void TestPlayersPage::listenAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QHostAddress>("address");
    QTest::addColumn<int>("port");

    const QHostAddress any(QHostAddress::Any);
    // A bare port listens on QHostAddress::Any.
    QTest::newRow("port alone") << "8090" << any << 8090;
    QTest::newRow("spaces around") << " 8091 " << any << 8091;
    QTest::newRow("highest port") << "65535" << any << 65535;
    QTest::newRow("IPv4 address") << "192.168.1.5:8092" << QHostAddress("192.168.1.5") << 8092;
    // An address written out, even the all-zero one, is kept as written.
    QTest::newRow("every IPv4 address") << "0.0.0.0:80" << QHostAddress("0.0.0.0") << 80;
    QTest::newRow("IPv6 in brackets") << "[::1]:8093" << QHostAddress("::1") << 8093;
}

void TestPlayersPage::listenAddress()
{
    QFETCH(QString, text);
    QFETCH(QHostAddress, address);
    QFETCH(int, port);
    // parseListenAddress returns the address and the port, or throws ProgramError.
    const ListenAddress where = parseListenAddress(text);
    QCOMPARE(where.address, address);
    QCOMPARE(int(where.port), port);
}

void TestPlayersPage::refusedListenAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString notAPort
        = QStringLiteral("\"%1\" bir port değil: port 1 ile 65535 arasında bir sayıdır, örneğin 8090.");
    const QString notAnAddress = QStringLiteral(
        "\"%1\" içinde \"%2\" bir IP adresi değil; örneğin 192.168.1.5:8090 ya da yalnızca 8090 yazın.");
    // Empty text has its own message, with examples of both forms.
    QTest::newRow("empty") << ""
                           << "Oyuncu sayfası için bir port yazın, örneğin 8090 ya da 192.168.1.5:8090.";
    QTest::newRow("port 0") << "0" << notAPort.arg("0");
    QTest::newRow("port too large") << "65536" << notAPort.arg("65536");
    // Only unsigned digits in 1..65535 are a port; a sign, 0, 65536 or a missing port after the
    // colon get the same message.
    QTest::newRow("port with a sign") << "+8090" << notAPort.arg("+8090");
    QTest::newRow("no port") << "192.168.1.5:" << notAPort.arg("192.168.1.5:");
    // Host names are refused; only literal IP addresses are accepted.
    QTest::newRow("a name") << "localhost:8090" << notAnAddress.arg("localhost:8090", "localhost");
    QTest::newRow("five parts") << "1.2.3.4.5:80" << notAnAddress.arg("1.2.3.4.5:80", "1.2.3.4.5");
    // An IPv6 address must be in brackets and followed by a port.
    QTest::newRow("IPv6 without brackets")
        << "::1:8090"
        << "\"::1:8090\": IPv6 adresini köşeli ayraç içinde yazın, örneğin [fe80::1]:8090.";
    QTest::newRow("IPv6 without a port") << "[::1]"
                                         << "\"[::1]\": IPv6 adresinden sonra port gerekir, örneğin [fe80::1]:8090.";
}

void TestPlayersPage::refusedListenAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // The text must be refused with exactly this message.
    try {
        parseListenAddress(text);
        // Returning normally fails the row.
        QFAIL("accepted");
    } catch (const ProgramError &failure) {
        QCOMPARE(failure.message(), message);
    }
}

// A port another program holds: the organiser is told so in Turkish.
void TestPlayersPage::portInUse()
{
    // The port the fixture's server holds right now.
    const ListenAddress taken {QHostAddress(QHostAddress::LocalHost), port()};
    try {
        // A game is never needed, since construction itself must fail.
        PlayersServer second([] { return nullptr; }, taken);
        QFAIL("a second page on the same port");
    } catch (const ProgramError &failure) {
        // The message names the port that is taken.
        QCOMPARE(failure.message(),
            QStringLiteral("Oyuncu sayfası açılamadı: %1 portunu başka bir program kullanıyor. Başka bir port seçin "
                           "ya da o programı kapatın.")
                .arg(port()));
    }
}

// What players type: the address the page listens on, or for all addresses
// the computer's own on its networks, never the loopback unless it has none.
void TestPlayersPage::addressesToType()
{
    QCOMPARE(playersPageUrls({QHostAddress(QStringLiteral("192.168.1.5")), 8090}, 8090),
        QStringList {"http://192.168.1.5:8090"});
    QCOMPARE(playersPageUrls({QHostAddress(QStringLiteral("::1")), 8090}, 8091), QStringList {"http://[::1]:8091"});
    // A default ListenAddress means every address. At least one URL comes back, each with the
    // given port.
    const QStringList everywhere = playersPageUrls({}, 8090);
    QVERIFY(!everywhere.isEmpty());
    for (const QString &url : everywhere) {
        QVERIFY2(url.startsWith(QStringLiteral("http://")) && url.endsWith(QStringLiteral(":8090")), qPrintable(url));
        // With more than one URL, none is a 127. loopback address.
        if (everywhere.size() > 1)
            QVERIFY2(!url.startsWith(QStringLiteral("http://127.")), qPrintable(url));
    }
}

QTEST_MAIN(TestPlayersPage)
#include "tst_players_page.moc"
