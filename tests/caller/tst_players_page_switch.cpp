// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// "Oyuncu sayfası" as the organiser ticks it: the page on, its address shown
// here, its QR code large when the address is pressed and in the audience's
// corner, the count of pages that follow the game; off again, every
// connection closed; a port that is taken said in Turkish and the box left
// unticked.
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
    auto *popup = page.findChild<QWidget *>(QStringLiteral("playersPageCodePopup"));
    auto *code = page.findChild<QrCodeView *>(QStringLiteral("playersPageCode"));
    auto *cornerCode = corner->findChild<QrCodeView *>(QStringLiteral("playersPageCornerCode"));
    auto *cornerAddress = corner->findChild<QLabel *>(QStringLiteral("playersPageCornerAddress"));
    QVERIFY(box && address && popup && code && cornerCode && cornerAddress);
    QVERIFY(!box->isChecked());
    QVERIFY(!address->isVisible());
    QVERIFY(!corner->isVisible());

    box->click();
    QVERIFY(page.isOn());
    const quint16 port = page.server()->port();
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QCOMPARE(page.url(), url);
    QCOMPARE(address->text(), QStringLiteral("<a href=\"#code\">%1</a>").arg(url.mid(7)));
    QCOMPARE(code->text(), url);
    QCOMPARE(cornerCode->text(), url);
    QCOMPARE(cornerAddress->text(), url.mid(7));
    QVERIFY(address->isVisible() && corner->isVisible());
    // Pressed, the address shows its code large.
    QVERIFY(!popup->isVisible());
    emit address->linkActivated(QStringLiteral("#code"));
    QVERIFY(popup->isVisible() && code->isVisible());
    popup->hide();

    RawConnection listener(port);
    listener.get("/events");
    QVERIFY(listener.waitEvents(1));
    auto *codeText = popup->findChild<QLabel *>(QStringLiteral("playersPageCodeText"));
    QTRY_COMPARE(codeText->text(), url + QStringLiteral("\n1 sayfa oyunu izliyor."));
    game.call(7);
    page.gameChanged();
    QVERIFY(listener.waitEvents(2));

    box->click();
    QVERIFY(!page.isOn());
    QVERIFY(listener.waitClosed());
    QVERIFY(!address->isVisible());
    QCOMPARE(page.url(), QString());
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
    // Said in the window, and beside the box until it is ticked again.
    auto *address = page.findChild<QLabel *>(QStringLiteral("playersPageAddress"));
    QCOMPARE(address->text(), QStringLiteral("açılamadı"));
    QCOMPARE(address->toolTip(), problems.value(0).value(0).toString());
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems[0][0].toString(),
        QStringLiteral("Oyuncu sayfası açılamadı: %1 portunu başka bir program kullanıyor. Başka bir port seçin ya da "
                       "o programı kapatın.")
            .arg(other.serverPort()));

    const quint16 freed = other.serverPort();
    other.close();
    box->click();
    QVERIFY(page.isOn());
    QCOMPARE(address->text(), QStringLiteral("<a href=\"#code\">127.0.0.1:%1</a>").arg(freed));
}

QTEST_MAIN(TestPlayersPageSwitch)
#include "tst_players_page_switch.moc"
