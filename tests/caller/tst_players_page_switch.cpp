// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// "Oyuncu sayfası" as the organiser ticks it: the page on, its address and
// QR code shown here and in the audience's corner, the count of pages that
// follow the game; off again, every connection closed; a port that is taken
// said in Turkish and the box left unticked.
#include "caller/players_page_switch.h"
#include "caller/qr_code_view.h"
#include "http_client.h"
#include "sheet/font_substitutes.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace zarneko;

class TestPlayersPageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }
    void onAndOff();
    void portTaken();
};

// Ticked: the page answers at the address shown and coded; the corner shows
// the same; a listening page is counted. Unticked: all of it goes.
void TestPlayersPageSwitch::onAndOff()
{
    GameState game(CardsInPlay::parse(QStringLiteral("1-40")));
    PlayersPageSwitch page([&game] { return &game; });
    page.setAddress({QHostAddress(QHostAddress::LocalHost), 0});
    page.show();
    QWidget audience; // as the audience window takes it
    QWidget *corner = page.audienceCorner();
    corner->setParent(&audience);
    audience.show();
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("playersPageSwitch"));
    auto *address = page.findChild<QLabel *>(QStringLiteral("playersPageAddress"));
    auto *code = page.findChild<QrCodeView *>(QStringLiteral("playersPageCode"));
    auto *cornerCode = corner->findChild<QrCodeView *>(QStringLiteral("playersPageCornerCode"));
    auto *cornerAddress = corner->findChild<QLabel *>(QStringLiteral("playersPageCornerAddress"));
    QVERIFY(box && address && code && cornerCode && cornerAddress);
    QVERIFY(!box->isChecked());
    QVERIFY(!address->isVisible());
    QVERIFY(!corner->isVisible());

    box->click();
    QVERIFY(page.isOn());
    const quint16 port = page.server()->port();
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QCOMPARE(address->text(), url);
    QCOMPARE(code->text(), url);
    QCOMPARE(cornerCode->text(), url);
    QCOMPARE(cornerAddress->text(), url);
    QVERIFY(address->isVisible() && code->isVisible() && corner->isVisible());

    RawConnection listener(port);
    listener.get("/events");
    QVERIFY(listener.waitEvents(1));
    QTRY_COMPARE(address->text(), url + QStringLiteral(" · 1 sayfa izliyor"));
    game.call(7);
    page.gameChanged();
    QVERIFY(listener.waitEvents(2));

    box->click();
    QVERIFY(!page.isOn());
    QVERIFY(listener.waitClosed());
    QVERIFY(!address->isVisible());
    QVERIFY(!corner->isVisible());
    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!again.waitForConnected(kWaitMs));
}

void TestPlayersPageSwitch::portTaken()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    PlayersPageSwitch page([] { return nullptr; });
    page.setAddress({QHostAddress(QHostAddress::LocalHost), other.serverPort()});
    QSignalSpy problems(&page, &PlayersPageSwitch::problem);
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("playersPageSwitch"));
    box->click();
    QVERIFY(!page.isOn());
    QVERIFY(!box->isChecked());
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0][0].toString(),
        QStringLiteral("Oyuncu sayfası açılamadı: %1 portunu başka bir program kullanıyor. Başka bir port seçin ya da "
                       "o programı kapatın.")
            .arg(other.serverPort()));
}

QTEST_MAIN(TestPlayersPageSwitch)
#include "tst_players_page_switch.moc"
