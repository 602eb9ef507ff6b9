// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page in a real browser: Debian's Chromium, headless, opens
// the board and a card at a phone's size and a desktop's, and follows calls
// made meanwhile without being reloaded. Screenshots are kept in the build
// folder to be looked at.
#include "caller/players_server.h"
#include "headless_chromium.h"
#include "sheet/font_substitutes.h"

#include <QDir>
#include <QTest>

using namespace zarneko;

namespace {

// Card 1's first two rows, then numbers it does not hold.
const std::vector<int> kCalls {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 1, 3, 4, 6};

} // namespace

class TestPlayersBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shownAtItsSize_data();
    void shownAtItsSize();
    void followsCallsWithoutReloading();

private:
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path);
    }
    void keep(const QByteArray &png, const QString &name);

    std::unique_ptr<GameState> m_game;
    std::unique_ptr<PlayersServer> m_server;
    std::unique_ptr<HeadlessChromium> m_browser;
};

void TestPlayersBrowser::initTestCase()
{
    registerFontSubstitutes();
    m_game = std::make_unique<GameState>(CardsInPlay::parse(QStringLiteral("1-400")));
    for (int n : kCalls)
        m_game->call(n);
    m_server = std::make_unique<PlayersServer>(
        [this] { return m_game.get(); }, ListenAddress {QHostAddress(QHostAddress::LocalHost), 0});
    m_browser = std::make_unique<HeadlessChromium>();
    const QString problem = m_browser->start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPlayersBrowser::cleanupTestCase()
{
    m_browser.reset();
    m_server.reset();
}

void TestPlayersBrowser::keep(const QByteArray &png, const QString &name)
{
    QVERIFY(png.startsWith("\x89PNG"));
    QDir().mkpath(QStringLiteral("players_screens"));
    QFile file(QStringLiteral("players_screens/") + name + QStringLiteral(".png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
}

void TestPlayersBrowser::shownAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("board on a phone") << "/" << 360 << 740;
    QTest::newRow("board on a desktop") << "/" << 1280 << 800;
    QTest::newRow("card on a phone") << "/kart/1" << 360 << 740;
    QTest::newRow("card on a desktop") << "/kart/1" << 1280 << 800;
    QTest::newRow("card not in play on a phone") << "/kart/401" << 360 << 740;
}

// Each page at a phone's width and a desktop's: nothing wider than the
// screen, the board's 90 numbers and the card's 15 all laid out, the
// script's form shown.
void TestPlayersBrowser::shownAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    BrowserTab tab(*m_browser, width, height);
    QVERIFY(tab.attached());
    QVERIFY(tab.open(url(path)));

    QCOMPARE(tab.evaluate(QStringLiteral("document.documentElement.scrollWidth")).toInt(), width);
    if (path == QStringLiteral("/")) {
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelectorAll('.board li').length")).toInt(), 90);
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelector('.last-number').textContent")).toString(),
            QStringLiteral("6"));
        // Every number of the board fits its cell.
        QCOMPARE(tab.evaluate(QStringLiteral("[...document.querySelectorAll('.board li')].every(li => li.scrollWidth "
                                             "<= li.clientWidth && li.getBoundingClientRect().width >= 28)"))
                     .toBool(),
            true);
        QCOMPARE(tab.evaluate(QStringLiteral("document.getElementById('card-form').hidden")).toBool(), false);
    } else if (path == QStringLiteral("/kart/1")) {
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelectorAll('.numbers text').length")).toInt(), 15);
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelectorAll('.rings ellipse').length")).toInt(), 10);
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelector('.progress').textContent")).toString(),
            QStringLiteral("İkinci çinko!"));
        // The card fills the width of a phone, and is shown whole.
        const double cardWidth
            = tab.evaluate(QStringLiteral("document.querySelector('.card-picture').getBoundingClientRect().width"))
                  .toDouble();
        QVERIFY2(cardWidth >= std::min(width, 900) - 40, qPrintable(QString::number(cardWidth)));
    } else {
        QCOMPARE(tab.evaluate(QStringLiteral("document.querySelector('.progress').textContent")).toString(),
            QStringLiteral("Kart 401 bu oyunda yok."));
    }
    const QString name
        = QStringLiteral("%1_%2x%3")
              .arg(path == QStringLiteral("/") ? QStringLiteral("board") : path.mid(1).replace(u'/', u'_'))
              .arg(width)
              .arg(height);
    keep(tab.screenshot(), name);
    keep(tab.screenshot(true), name + QStringLiteral("_whole"));
}

// The open pages follow a call, its undo and a new game by themselves: the
// page is not loaded again (a mark left in it stays). A card page asks the
// server again only for a change that touches the card.
void TestPlayersBrowser::followsCallsWithoutReloading()
{
    BrowserTab board(*m_browser, 360, 740);
    BrowserTab card(*m_browser, 360, 740);
    QVERIFY(board.open(url(QStringLiteral("/"))));
    QVERIFY(card.open(url(QStringLiteral("/kart/1"))));
    board.evaluate(QStringLiteral("window.stillTheSamePage = true"));
    card.evaluate(QStringLiteral("window.stillTheSamePage = true"));
    const auto lastNumber = [](BrowserTab &tab) {
        return tab.evaluate(QStringLiteral("document.querySelector('.last-number').textContent")).toString();
    };
    const auto rings = [&card] {
        return card.evaluate(QStringLiteral("document.querySelectorAll('.rings ellipse').length")).toInt();
    };
    const auto cardQuestions = [&card] {
        return card
            .evaluate(QStringLiteral(
                "performance.getEntriesByType('resource').filter(e => e.name.includes('/kart/')).length"))
            .toInt();
    };
    const auto waitFor = [](const auto &condition) { return QTest::qWaitFor(condition, HeadlessChromium::kWaitMs); };
    // Both pages listen before the game changes.
    QVERIFY(waitFor([this] { return m_server->listenerCount() == 2; }));

    m_game->call(7); // not on card 1
    m_server->gameChanged();
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("7"); }));
    QVERIFY(waitFor([&] { return lastNumber(card) == QStringLiteral("7"); }));
    QCOMPARE(rings(), 10);
    QCOMPARE(cardQuestions(), 0);

    m_game->call(5); // on card 1, row C
    m_server->gameChanged();
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("5"); }));
    QVERIFY(waitFor([&] { return rings() == 11; }));
    QCOMPARE(lastNumber(card), QStringLiteral("5"));
    QCOMPARE(cardQuestions(), 1);
    keep(board.screenshot(), QStringLiteral("board_after_call_360x740"));
    keep(card.screenshot(), QStringLiteral("kart_1_after_call_360x740"));

    m_game->undo();
    m_server->gameChanged();
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("7"); }));
    QVERIFY(waitFor([&] { return rings() == 10; }));

    m_game = std::make_unique<GameState>(CardsInPlay::parse(QStringLiteral("1-40")));
    m_server->gameChanged();
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("–"); }));
    QVERIFY(waitFor([&] { return rings() == 0; }));
    QCOMPARE(board.evaluate(QStringLiteral("document.querySelectorAll('.board li.called').length")).toInt(), 0);

    // A card in no game: a new game of other cards takes it out of play.
    m_game = std::make_unique<GameState>(CardsInPlay::parse(QStringLiteral("2-40")));
    m_server->gameChanged();
    QVERIFY(waitFor([&] {
        return card.evaluate(QStringLiteral("document.querySelector('.progress').textContent")).toString()
            == QStringLiteral("Kart 1 bu oyunda yok.");
    }));

    QCOMPARE(board.evaluate(QStringLiteral("window.stillTheSamePage === true")).toBool(), true);
    QCOMPARE(card.evaluate(QStringLiteral("window.stillTheSamePage === true")).toBool(), true);
}

QTEST_MAIN(TestPlayersBrowser)
#include "tst_players_browser.moc"
