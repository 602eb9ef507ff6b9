// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page in a real browser: Debian's Chromium, headless, opens
// the board and a card at a phone's size and a desktop's, and follows calls
// made meanwhile in the caller's window without being reloaded. Screenshots
// of the pages and of both windows are kept in the build folder to be
// looked at.
#include "caller/audience_window.h"
#include "caller/caller_window.h"
#include "caller/players_page_switch.h"
#include "caller/qr_code_view.h"
#include "headless_chromium.h"
#include "sheet/font_substitutes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// Card 1's first two rows, then numbers it does not hold.
const std::vector<int> kCalls {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 1, 3, 4, 6};

class QuietVoice : public Voice
{
public:
    void speak(const QString &, int, bool) override { }
    QString unavailable() const override { return {}; }
};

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
    void addressInBothWindows();

private:
    PlayersServer *server() const { return m_window->playersPage()->server(); }
    QString url(const QString &path) const { return m_window->playersPage()->url() + path; }
    void keep(const QByteArray &png, const QString &name);
    void keep(const QPixmap &picture, const QString &name);
    // The organiser's commands, as typed and pressed.
    void startGame(const QString &cards);
    void call(int number);

    QTemporaryDir m_dir;
    std::unique_ptr<CallerWindow> m_window;
    std::unique_ptr<HeadlessChromium> m_browser;
};

void TestPlayersBrowser::initTestCase()
{
    registerFontSubstitutes();
    const CallerDialogs yes {[](QWidget *, const QString &, bool) { return true; }, [](QWidget *, const QString &) {}};
    m_window = std::make_unique<CallerWindow>(GameFile(m_dir.filePath(QStringLiteral("oyun.zcek"))), yes,
        CallerRoom {CallerSettings(m_dir.filePath(QStringLiteral("ayarlar.ini"))), std::make_unique<QuietVoice>()});
    m_window->resize(1024, 768);
    m_window->show();
    startGame(QStringLiteral("1-400"));
    for (int n : kCalls)
        call(n);

    // "Oyuncu sayfası" ticked, on the loopback address only.
    m_window->playersPage()->setAddress({QHostAddress(QHostAddress::LocalHost), 0});
    m_window->findChild<QCheckBox *>(QStringLiteral("playersPageSwitch"))->click();
    QVERIFY(server());

    m_browser = std::make_unique<HeadlessChromium>();
    const QString problem = m_browser->start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPlayersBrowser::cleanupTestCase()
{
    m_browser.reset();
    m_window.reset();
}

void TestPlayersBrowser::startGame(const QString &cards)
{
    m_window->findChild<QLineEdit *>(QStringLiteral("cardsEdit"))->setText(cards);
    m_window->newGame();
    QCOMPARE(m_window->game()->cards().text(), cards);
}

void TestPlayersBrowser::call(int number)
{
    m_window->findChild<QLineEdit *>(QStringLiteral("numberEdit"))->setText(QString::number(number));
    m_window->callTypedNumber();
    QCOMPARE(m_window->game()->calls().back(), number);
}

void TestPlayersBrowser::keep(const QByteArray &png, const QString &name)
{
    QVERIFY(png.startsWith("\x89PNG"));
    QDir().mkpath(QStringLiteral("players_screens"));
    QFile file(QStringLiteral("players_screens/") + name + QStringLiteral(".png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
}

void TestPlayersBrowser::keep(const QPixmap &picture, const QString &name)
{
    QDir().mkpath(QStringLiteral("players_screens"));
    QVERIFY(picture.save(QStringLiteral("players_screens/") + name + QStringLiteral(".png")));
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
    QVERIFY(waitFor([this] { return server()->listenerCount() == 2; }));

    call(7); // not on card 1
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("7"); }));
    QVERIFY(waitFor([&] { return lastNumber(card) == QStringLiteral("7"); }));
    QCOMPARE(rings(), 10);
    QCOMPARE(cardQuestions(), 0);

    call(5); // on card 1, row C
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("5"); }));
    QVERIFY(waitFor([&] { return rings() == 11; }));
    QCOMPARE(lastNumber(card), QStringLiteral("5"));
    QCOMPARE(cardQuestions(), 1);
    keep(board.screenshot(), QStringLiteral("board_after_call_360x740"));
    keep(card.screenshot(), QStringLiteral("kart_1_after_call_360x740"));

    m_window->undoCall();
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("7"); }));
    QVERIFY(waitFor([&] { return rings() == 10; }));

    startGame(QStringLiteral("1-40"));
    QVERIFY(waitFor([&] { return lastNumber(board) == QStringLiteral("–"); }));
    QVERIFY(waitFor([&] { return rings() == 0; }));
    QCOMPARE(board.evaluate(QStringLiteral("document.querySelectorAll('.board li.called').length")).toInt(), 0);

    // A card in no game: a new game of other cards takes it out of play.
    startGame(QStringLiteral("2-40"));
    QVERIFY(waitFor([&] {
        return card.evaluate(QStringLiteral("document.querySelector('.progress').textContent")).toString()
            == QStringLiteral("Kart 1 bu oyunda yok.");
    }));

    QCOMPARE(board.evaluate(QStringLiteral("window.stillTheSamePage === true")).toBool(), true);
    QCOMPARE(card.evaluate(QStringLiteral("window.stillTheSamePage === true")).toBool(), true);
}

// The address and its code: in the organiser's window, and large in the
// audience window's corner; both kept for a look.
void TestPlayersBrowser::addressInBothWindows()
{
    const QString url = this->url(QString());
    QVERIFY(url.startsWith(QStringLiteral("http://127.0.0.1:")));
    auto *address = m_window->findChild<QLabel *>(QStringLiteral("playersPageAddress"));
    QCOMPARE(address->text(), QStringLiteral("<a href=\"#code\">%1</a>").arg(url.mid(7)));
    QVERIFY(address->isVisible());
    emit address->linkActivated(QStringLiteral("#code"));
    auto *popup = m_window->findChild<QWidget *>(QStringLiteral("playersPageCodePopup"));
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->findChild<QrCodeView *>(QStringLiteral("playersPageCode"))->text(), url);
    keep(m_window->grab(), QStringLiteral("window_1024x768"));
    keep(popup->grab(), QStringLiteral("window_code"));
    popup->hide();

    AudienceWindow *audience = m_window->audience();
    m_window->showAudience(true);
    audience->resize(1280, 720);
    QTRY_VERIFY(audience->isVisible());
    auto *cornerCode = audience->findChild<QrCodeView *>(QStringLiteral("playersPageCornerCode"));
    QVERIFY(cornerCode && cornerCode->isVisible());
    QCOMPARE(cornerCode->text(), url);
    auto *cornerAddress = audience->findChild<QLabel *>(QStringLiteral("playersPageCornerAddress"));
    QCOMPARE(cornerAddress->text(), url.mid(7));
    // The address whole, once the window has laid out its large type.
    QTRY_VERIFY(cornerAddress->width() >= cornerAddress->sizeHint().width());
    keep(audience->grab(), QStringLiteral("audience_1280x720"));
    m_window->showAudience(false);
}

QTEST_MAIN(TestPlayersBrowser)
#include "tst_players_browser.moc"
