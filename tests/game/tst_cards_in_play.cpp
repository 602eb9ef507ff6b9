// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Reading the cards in play as the organiser types them, and the numbers
// typed during the game.
#include "game/cards_in_play.h"
#include "game/typed_numbers.h"
#include "rejection.h"

#include <QTest>

using namespace zarneko;

namespace {

// What is said of a part of the list that is no card number or range.
QString notARange(const QString &part)
{
    return QStringLiteral("\"%1\" bir kart numarası ya da aralığı değil. Kart numaralarını ve aralıkları virgülle ya "
                          "da noktalı virgülle ayırın, örneğin 1-400, 801-1200.")
        .arg(part);
}

const QString kMissingItem
    = QStringLiteral("Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 yazın.");

} // namespace

class TestCardsInPlay : public QObject
{
    Q_OBJECT

private slots:
    void readsRanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("count");
        QTest::newRow("two ranges") << "1-400, 801-1200"
                                    << "1-400, 801-1200" << 800;
        QTest::newRow("single number") << "17"
                                       << "17" << 1;
        QTest::newRow("range of one") << "5-5"
                                      << "5" << 1;
        QTest::newRow("spaces everywhere") << "  1 - 4 ,9,  12-13  "
                                           << "1-4, 9, 12-13" << 7;
        QTest::newRow("given out of order, kept in order") << "801-1200, 7, 1-5"
                                                           << "1-5, 7, 801-1200" << 406;
        QTest::newRow("ranges that touch") << "1-400, 401-800"
                                           << "1-400, 401-800" << 800;
        QTest::newRow("semicolons") << "1-100; 200"
                                    << "1-100, 200" << 101;
        QTest::newRow("semicolons and commas mixed") << "1-4; 9, 12-13"
                                                     << "1-4, 9, 12-13" << 7;
        QTest::newRow("en dash from a word processor") << "1\u20134"
                                                       << "1-4" << 4;
        QTest::newRow("leading zeros") << "007-010"
                                       << "7-10" << 4;
        QTest::newRow("exactly a million") << "1-1000000"
                                           << "1-1000000" << 1000000;
        QTest::newRow("a million in pieces") << "1-500000, 2000000001-2000500000"
                                             << "1-500000, 2000000001-2000500000" << 1000000;
        QTest::newRow("past 32 bits") << "2147483647-2147483650"
                                      << "2147483647-2147483650" << 4;
        QTest::newRow("last card of the series") << "10000000000"
                                                 << "10000000000" << 1;
    }
    void readsRanges()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        QFETCH(int, count);
        const CardsInPlay cards = CardsInPlay::parse(typed);
        QCOMPARE(cards.text(), read);
        QCOMPARE(cards.count(), count);
        QCOMPARE(CardsInPlay::parse(cards.text()), cards);
    }

    // Each malformed text gives its own message; the whole message is checked.
    void refusesMalformedRanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Oyundaki kartları yazın, örneğin 1-400, 801-1200.";
        QTest::newRow("blank") << "   "
                               << "Oyundaki kartları yazın, örneğin 1-400, 801-1200.";
        QTest::newRow("two commas") << "1-4,,9" << kMissingItem;
        QTest::newRow("comma at the end") << "1-4," << kMissingItem;
        QTest::newRow("semicolon at the end") << "1-4;" << kMissingItem;
        QTest::newRow("a word") << "kartlar" << notARange(QStringLiteral("kartlar"));
        QTest::newRow("negative number") << "-5" << notARange(QStringLiteral("-5"));
        QTest::newRow("open range") << "1-" << notARange(QStringLiteral("1-"));
        QTest::newRow("two dashes") << "1-2-3" << notARange(QStringLiteral("1-2-3"));
        QTest::newRow("grouped thousands") << "1.000" << notARange(QStringLiteral("1.000"));
        QTest::newRow("spaces as separators") << "1 400" << notARange(QStringLiteral("1 400"));
        QTest::newRow("digits of another script") << "\u0661\u0662" << notARange(QStringLiteral("\u0661\u0662"));
        QTest::newRow("card 0") << "0-10"
                                << "Kart numaraları 1'den başlar; \"0-10\" oyunda olamaz.";
        QTest::newRow("beyond the series") << "10000000001"
                                           << "En büyük kart numarası 10000000000; \"10000000001\" oyunda olamaz.";
        QTest::newRow("far beyond 64 bits")
            << "1-99999999999999999999999"
            << "En büyük kart numarası 10000000000; \"1-99999999999999999999999\" oyunda olamaz.";
        QTest::newRow("backwards") << "400-1"
                                   << "\"400-1\" aralığı büyük numarayla başlıyor; küçüğü önce yazın: 1-400.";
        QTest::newRow("overlap") << "1-400, 300-500"
                                 << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("overlap given out of order")
            << "900, 300-500, 1-400"
            << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("one card twice") << "7, 7"
                                        << "\"7\" ile \"7\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("card inside a range")
            << "1-400, 17"
            << "\"1-400\" ile \"17\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("a million and one")
            << "1-1000001"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 1.000.001 kart var.";
        QTest::newRow("too many in pieces, all counted")
            << "1-600000, 700001-1300000, 2000000000-2147483647"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 148.683.648 kart var.";
        QTest::newRow("too many past 32 bits, all counted")
            << "1-10, 4000000001-9000000000"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 5.000.000.010 kart var.";
    }
    void refusesMalformedRanges()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QCOMPARE(rejection([&] { CardsInPlay::parse(typed); }), message);
    }

    // Index in play and card number, both ways, across range borders.
    void numbersCardsInPlay()
    {
        const CardsInPlay cards
            = CardsInPlay::parse(QStringLiteral("801-1200, 1-400, 2147483647, 1201, 4294967296-4294967305"));
        QCOMPARE(cards.count(), 812);
        const QList<QPair<int, qint64>> pairs {{0, 1}, {399, 400}, {400, 801}, {799, 1200}, {800, 1201},
            {801, 2147483647}, {802, Q_INT64_C(4294967296)}, {811, Q_INT64_C(4294967305)}};
        for (const auto &[index, number] : pairs) {
            QCOMPARE(cards.cardNumber(index), number);
            QCOMPARE(cards.indexOf(number), std::optional<std::int32_t>(index));
        }
        for (qint64 outside : {Q_INT64_C(401), Q_INT64_C(800), Q_INT64_C(1202), Q_INT64_C(2147483646),
                 Q_INT64_C(2147483648), Q_INT64_C(4294967295), Q_INT64_C(4294967306), Q_INT64_C(0), Q_INT64_C(-1)})
            QCOMPARE(cards.indexOf(outside), std::nullopt);
    }

    void readsCalledNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << "1" << 1 << "";
        QTest::newRow("90 with spaces") << " 90 " << 90 << "";
        QTest::newRow("leading zero") << "07" << 7 << "";
        QTest::newRow("empty") << "" << 0 << "Torbadan çekilen sayıyı yazın ya da \"Sayı çek\" ile çekin.";
        QTest::newRow("0") << "0" << 0 << "Sayılar 1 ile 90 arasındadır; \"0\" çekilemez.";
        QTest::newRow("91") << "91" << 0 << "Sayılar 1 ile 90 arasındadır; \"91\" çekilemez.";
        QTest::newRow("huge") << "123456789012345678901" << 0
                              << "Sayılar 1 ile 90 arasındadır; \"123456789012345678901\" çekilemez.";
        QTest::newRow("negative") << "-5" << 0 << "\"-5\" bir sayı değil; 1 ile 90 arasında bir sayı yazın.";
        QTest::newRow("word") << "otuz" << 0 << "\"otuz\" bir sayı değil; 1 ile 90 arasında bir sayı yazın.";
        QTest::newRow("two numbers") << "3 4" << 0 << "\"3 4\" bir sayı değil; 1 ile 90 arasında bir sayı yazın.";
    }
    void readsCalledNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);
        QFETCH(QString, message);
        int read = 0;
        QCOMPARE(rejection([&] { read = calledNumberFromText(typed); }), message);
        QCOMPARE(read, number);
    }

    void readsCardNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << "1" << qint64(1) << "";
        QTest::newRow("past 32 bits") << "2147483648" << Q_INT64_C(2147483648) << "";
        QTest::newRow("last") << "10000000000" << Q_INT64_C(10000000000) << "";
        QTest::newRow("empty") << " " << qint64(0) << "Denetlenecek kartın numarasını yazın.";
        QTest::newRow("0") << "0" << qint64(0) << "Kart numaraları 1 ile 10000000000 arasındadır; \"0\" yok.";
        QTest::newRow("beyond") << "10000000001" << qint64(0)
                                << "Kart numaraları 1 ile 10000000000 arasındadır; \"10000000001\" yok.";
        QTest::newRow("word") << "yedi" << qint64(0) << "\"yedi\" bir kart numarası değil.";
        QTest::newRow("range") << "1-4" << qint64(0) << "\"1-4\" bir kart numarası değil.";
    }
    void readsCardNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, number);
        QFETCH(QString, message);
        qint64 read = 0;
        QCOMPARE(rejection([&] { read = cardNumberFromText(typed); }), message);
        QCOMPARE(read, number);
    }
};

QTEST_APPLESS_MAIN(TestCardsInPlay)
#include "tst_cards_in_play.moc"
