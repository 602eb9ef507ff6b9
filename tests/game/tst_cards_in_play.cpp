// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Reading the cards in play as the organiser types them or chooses them
// among the printed ones, and the numbers typed during the game.
#include "game/cards_in_play.h"
#include "game/typed_numbers.h"
#include "printed_runs.h"
#include "rejection.h"

#include <QRegularExpression>
#include <QTest>

using namespace zarneko;

namespace {

// What is said of a part of the list that is no card number or range.
QString notARange(const QString &part)
{
    // The expected text is built with the offending part put in at %1. The tests compare whole
    // messages, so this wording must match what CardsInPlay throws, character for character.
    return QStringLiteral("\"%1\" bir kart numarası ya da aralığı değil. Kart numaralarını ve aralıkları virgülle ya "
                          "da noktalı virgülle ayırın, örneğin 1-400, 801-1200.")
        .arg(part);
}

// Printed runs written as "r1-100 f41-100 r81-180:7 r1-100/3+5": r for
// "Rand" (its clock starting at second n after ":", 0 if none), f for the
// fixed series, "/k+n" the n sets from the k-th (from 0) of that run, as a
// page range of its sheets. Each is named after its word.
std::vector<PrintedRun> printed(const QString &runs)
{
    // Group 1 is the kind letter, groups 2 and 3 are the first and last card, group 4 is the
    // optional clock second, and groups 5 and 6 are the optional start set and set count. The
    // anchors make any word with extra text fail to match. Being static, the pattern is compiled
    // once for all calls.
    static const QRegularExpression word(QStringLiteral("^([rf])(\\d+)-(\\d+)(?::(\\d+))?(?:/(\\d+)\\+(\\d+))?$"));
    std::vector<PrintedRun> made;
    // Splitting on single spaces and skipping empty parts lets runs be separated by several
    // spaces.
    for (const QString &spec : runs.split(u' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = word.match(spec);
        // qFatal ends the whole test program. A word that does not match is a mistake in a test
        // table, not a case under test.
        if (!match.hasMatch())
            qFatal("no printed run: %s", qPrintable(spec));
        const qint64 first = match.captured(2).toLongLong();
        // The set count is the card count divided by kSlotsPerSet. Integer division drops any
        // remainder, so a range that is not a whole number of sets loses its last cards.
        const qint64 sets = (match.captured(3).toLongLong() - first + 1) / kSlotsPerSet;
        // A fixed run only records its origin. A Rand run is actually printed, so its origin
        // carries the real state and seedings. With no ":n", group 4 is empty, toLongLong gives 0,
        // and the clock starts at second 0.
        PrintedRun run = match.captured(1) == u'f'
            ? printedFixed(first, sets, spec)
            : printWithRand(first, sets, match.captured(4).toLongLong(), spec).run;
        // Group 5 is captured only when "/k+n" is present. The origin is then narrowed to n sets
        // starting at set k, while the name stays the full word.
        if (match.hasCaptured(5))
            run.origin = run.origin.part(match.captured(5).toLongLong(), match.captured(6).toLongLong());
        // Each run is named after its own word, so refusal messages quote it, for example
        // "r1-100:7/3+5".
        made.push_back(run);
    }
    return made;
}

// The first argument is the span of card numbers taken twice (the table writes it with an en
// dash). The other two are the two sources in the order the message names them.
QString takenTwice(const QString &cards, const QString &first, const QString &second)
{
    return QStringLiteral("Kart %1 iki kez seçildi: %2 ve %3. Bu numaralarda iki ayrı kart var; bir numara oyunda tek "
                          "bir kartın olabilir: birini seçimden çıkarın.")
        .arg(cards, first, second);
}

// This one message covers an empty item between separators and a separator at the end.
const QString kMissingItem
    = QStringLiteral("Virgüller arasında bir kart numarası ya da aralık eksik; örneğin 1-400, 801-1200 yazın.");

} // namespace

// Each _data slot fills a table, and QtTest runs the slot of the same name once for each of its
// rows.
class TestCardsInPlay : public QObject
{
    Q_OBJECT

private slots:
    void readsRanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("count");
        // The "read" column is the canonical text: ranges sorted, joined by ", ", plain hyphens,
        // no leading zeros, and a range of one card written as its number. The "count" column is
        // the number of cards.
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
        // U+2013, the en dash, is accepted as a range dash and written back as a hyphen.
        QTest::newRow("en dash from a word processor") << "1\u20134"
                                                       << "1-4" << 4;
        QTest::newRow("leading zeros") << "007-010"
                                       << "7-10" << 4;
        QTest::newRow("exactly a million") << "1-1000000"
                                           << "1-1000000" << 1000000;
        QTest::newRow("a million in pieces") << "1-500000, 2000000001-2000500000"
                                             << "1-500000, 2000000001-2000500000" << 1000000;
        // 2147483647 is the largest 32-bit signed value. This range runs past it, so numbers and
        // counts must be held in 64 bits.
        QTest::newRow("past 32 bits") << "2147483647-2147483650"
                                      << "2147483647-2147483650" << 4;
        // 10000000000 is the highest card accepted. The "beyond the series" row refuses the next
        // number.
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
        // Parsing text() again must give an equal object, so the canonical text loses nothing.
        QCOMPARE(CardsInPlay::parse(cards.text()), cards);
    }

    // Each malformed text gives its own message; the whole message is checked.
    void refusesMalformedRanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Empty and blank input give the same message.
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
        // Digits of another script are refused even though Unicode classes them as digits, so only
        // ASCII digits make a number.
        QTest::newRow("digits of another script") << "\u0661\u0662" << notARange(QStringLiteral("\u0661\u0662"));
        QTest::newRow("card 0") << "0-10"
                                << "Kart numaraları 1'den başlar; \"0-10\" oyunda olamaz.";
        QTest::newRow("beyond the series") << "10000000001"
                                           << "En büyük kart numarası 10000000000; \"10000000001\" oyunda olamaz.";
        // A number too large even for 64 bits is reported as beyond the series, not as malformed
        // text.
        QTest::newRow("far beyond 64 bits")
            << "1-99999999999999999999999"
            << "En büyük kart numarası 10000000000; \"1-99999999999999999999999\" oyunda olamaz.";
        QTest::newRow("backwards") << "400-1"
                                   << "\"400-1\" aralığı büyük numarayla başlıyor; küçüğü önce yazın: 1-400.";
        QTest::newRow("overlap") << "1-400, 300-500"
                                 << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        // The message names the two ranges in ascending order, not typed order, so ranges are
        // sorted before overlaps are checked.
        QTest::newRow("overlap given out of order")
            << "900, 300-500, 1-400"
            << "\"1-400\" ile \"300-500\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("one card twice") << "7, 7"
                                        << "\"7\" ile \"7\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        QTest::newRow("card inside a range")
            << "1-400, 17"
            << "\"1-400\" ile \"17\" aralıkları çakışıyor; bir kart oyunda bir kez olabilir.";
        // At most 1,000,000 cards may be in play. 1-1000001 holds one more, and the count is
        // printed with dot grouping.
        QTest::newRow("a million and one")
            << "1-1000001"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 1.000.001 kart var.";
        // Every range is counted, not only up to the limit: 600000 + 600000 + 147483648 =
        // 148,683,648.
        QTest::newRow("too many in pieces, all counted")
            << "1-600000, 700001-1300000, 2000000000-2147483647"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 148.683.648 kart var.";
        // 10 + (9000000000 − 4000000001 + 1) = 5,000,000,010. This total fits only in 64 bits.
        QTest::newRow("too many past 32 bits, all counted")
            << "1-10, 4000000001-9000000000"
            << "En çok 1.000.000 kart oyunda olabilir; yazılan aralıklarda 5.000.000.010 kart var.";
    }
    void refusesMalformedRanges()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // rejection gives "" when no InputError is thrown. Rows that expect a message therefore
        // require parse to throw one.
        QCOMPARE(rejection([&] { CardsInPlay::parse(typed); }), message);
    }

    // Typed ranges and printed runs together: the fixed series' cards named
    // twice are one range; a run printed with "Rand" stays a run of its own,
    // once even when printed and saved, or some of its pages printed again.
    void choosesPrintedRuns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("runs");
        // Each range is written with rangeText, with "r" in front when it is not of the fixed
        // series.
        QTest::addColumn<QString>("ranges"); // "r" marks a run's range
        QTest::addColumn<int>("count");
        QTest::newRow("a Rand run alone") << ""
                                          << "r101-200"
                                          << "r101-200" << 100;
        QTest::newRow("a fixed run alone") << ""
                                           << "f101-200"
                                           << "101-200" << 100;
        // Typed cards and the fixed run merge into one range: 1-150 and 101-200 become 1-200,
        // which is 200 cards, plus card 300, for 201 in all.
        QTest::newRow("typed over a fixed run") << "1-150, 300"
                                                << "f101-200"
                                                << "1-200, 300" << 201;
        // Fixed runs that overlap or touch each other merge into one range, 1-120.
        QTest::newRow("fixed runs over each other") << ""
                                                    << "f1-100 f41-60 f81-120"
                                                    << "1-120" << 120;
        // A Rand run is not merged with the typed ranges it touches. The three ranges still count
        // 100 + 100 + 1 = 201 cards.
        QTest::newRow("touching a Rand run") << "1-100, 201"
                                             << "r101-200"
                                             << "1-100, r101-200, 201" << 201;
        // The same run given twice is kept once.
        QTest::newRow("printed and saved") << ""
                                           << "r101-200:3 r101-200:3"
                                           << "r101-200" << 100;
        QTest::newRow("some pages printed again") << ""
                                                  << "r1-100 r1-100/3+5"
                                                  << "r1-100" << 100;
        QTest::newRow("some pages printed first") << ""
                                                  << "r1-100/3+5 r1-100"
                                                  << "r1-100" << 100;
        // 4294967297 is 2^32 + 1. The run holds the last 100 cards, so 1 + 100 = 101 cards are in
        // play.
        QTest::newRow("past 32 bits") << "4294967297"
                                      << "r9999999901-10000000000"
                                      << "4294967297, r9999999901-10000000000" << 101;
    }
    void choosesPrintedRuns()
    {
        QFETCH(QString, typed);
        QFETCH(QString, runs);
        QFETCH(QString, ranges);
        QFETCH(int, count);
        const CardsInPlay cards = CardsInPlay::of(typed, printed(runs));
        QStringList seen;
        // Each range becomes "r" or nothing, followed by its text, so the list can be compared
        // with the table's notation.
        for (const CardRange &range : cards.ranges())
            seen << (range.fixedSeries() ? QString() : QStringLiteral("r")) + CardsInPlay::rangeText(range);
        QCOMPARE(seen.join(QStringLiteral(", ")), ranges);
        QCOMPARE(cards.count(), count);
        // Exactly one run is kept for each range marked "r".
        QCOMPARE(cards.runs().size(), std::size_t(ranges.count(u'r')));
        for (const CardRange &range : cards.ranges())
            if (!range.fixedSeries())
                QCOMPARE(cards.runs()[std::size_t(range.run)].origin.firstCard, range.first);
        // text() together with runs() is enough to rebuild an equal object.
        QCOMPARE(CardsInPlay::of(cards.text(), cards.runs()), cards);
        // numbersText lists every range, run ranges included, with no kind marker.
        QCOMPARE(cards.numbersText(), QString(ranges).remove(u'r'));
    }

    // A card number taken twice with different cards: the message names the
    // card numbers and both sources; nothing is in play.
    void refusesACardNumberTakenTwice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("message");
        // In these rows the source named first is the one whose range starts lower, with the
        // listed run first on a tie. A typed source is named with "yazılan" in front of what was
        // typed.
        QTest::newRow("Rand and fixed, same cards")
            << ""
            << "r1-100 f1-100" << takenTwice(QStringLiteral("1–100"), "r1-100", "f1-100");
        QTest::newRow("fixed run inside a Rand run")
            << ""
            << "r1-100 f41-60" << takenTwice(QStringLiteral("41–60"), "r1-100", "f41-60");
        QTest::newRow("typed range over a Rand run")
            << "90-120"
            << "r101-200" << takenTwice(QStringLiteral("101–120"), "yazılan 90-120", "r101-200");
        QTest::newRow("one typed card in a Rand run")
            << "150"
            << "r101-200" << takenTwice(QStringLiteral("150"), "r101-200", "yazılan 150");
        QTest::newRow("two Rand runs of other clocks")
            << ""
            << "r1-100 r81-180:7" << takenTwice(QStringLiteral("81–100"), "r1-100", "r81-180:7");
        // The typed 1-10 merges with the fixed run 5-60 without complaint. The conflict with the
        // Rand run is reported against the fixed run's own name.
        QTest::newRow("a Rand run over fixed runs that overlap")
            << "1-10"
            << "f5-60 r57-100" << takenTwice(QStringLiteral("57–60"), "f5-60", "r57-100");
        // Part of a run printed again under another clock has different cards for the same
        // numbers, so it is refused.
        QTest::newRow("the same numbers, another clock")
            << ""
            << "r1-100 r1-100:7/3+5" << takenTwice(QStringLiteral("13–32"), "r1-100", "r1-100:7/3+5");
        // The card limit also applies to typed and printed cards together: 999901 + 100 =
        // 1,000,001. The message words this differently from the typed-only case.
        QTest::newRow("a million and one")
            << "1-999901"
            << "r1000001-1000100"
            << "En çok 1.000.000 kart oyunda olabilir; seçilen kartlarda 1.000.001 kart var.";
    }
    void refusesACardNumberTakenTwice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, runs);
        QFETCH(QString, message);
        QCOMPARE(rejection([&] { CardsInPlay::of(typed, printed(runs)); }), message);
    }

    // A printed run whose numbers no print can have (a damaged record).
    void refusesAnUnsoundRun()
    {
        // One run is reused, and its origin's first card and set count are overwritten for each
        // case below.
        PrintedRun run = printedFixed(1, 25, QStringLiteral("14 Aralık 21:05 (Rand)"));
        for (const auto &[first, sets] : std::vector<std::pair<qint64, qint64>> {
                 {1, 0}, {0, 1}, {2, 1}, {9999999997, 2}, {1, Q_INT64_C(4611686018427387904)}}) {
            run.origin.firstCard = first;
            run.origin.sets = sets;
            // The message gives the run's name and the raw first card and set count from the
            // record.
            QCOMPARE(rejection([&] { CardsInPlay::of(QString(), {run}); }),
                QStringLiteral("14 Aralık 21:05 (Rand): kayıttaki kart numaraları geçersiz (%1 numaralı karttan %2 "
                               "set).")
                    .arg(first)
                    .arg(sets));
        }
    }

    // Index in play and card number, both ways, across range borders.
    void numbersCardsInPlay()
    {
        // The ranges are given out of order, but indices follow ascending card numbers. The count
        // is 400 + 400 + 1 + 1 + 10 = 812.
        const CardsInPlay cards
            = CardsInPlay::parse(QStringLiteral("801-1200, 1-400, 2147483647, 1201, 4294967296-4294967305"));
        QCOMPARE(cards.count(), 812);
        // The pairs sit on each range border. Index 399 is the last card of 1-400 and 400 the
        // first of 801-1200. In ascending order, 1201 comes before 2147483647.
        const QList<QPair<int, qint64>> pairs {{0, 1}, {399, 400}, {400, 801}, {799, 1200}, {800, 1201},
            {801, 2147483647}, {802, Q_INT64_C(4294967296)}, {811, Q_INT64_C(4294967305)}};
        for (const auto &[index, number] : pairs) {
            QCOMPARE(cards.cardNumber(index), number);
            QCOMPARE(cards.indexOf(number), std::optional<std::int32_t>(index));
        }
        // Numbers just beside each range, plus 0 and −1, have no index.
        for (qint64 outside : {Q_INT64_C(401), Q_INT64_C(800), Q_INT64_C(1202), Q_INT64_C(2147483646),
                 Q_INT64_C(2147483648), Q_INT64_C(4294967295), Q_INT64_C(4294967306), Q_INT64_C(0), Q_INT64_C(-1)})
            QCOMPARE(cards.indexOf(outside), std::nullopt);
    }

    // A number of 0 means nothing is read. The row's message must then be thrown.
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
        // A number too large for any integer type is refused as out of range. A negative number is
        // refused as no number.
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
        // read is assigned only if calledNumberFromText returns, so it stays 0 when it throws.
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
        // A blank entry counts as empty.
        QTest::newRow("empty") << " " << qint64(0) << "Denetlenecek kartın numarasını yazın.";
        QTest::newRow("0") << "0" << qint64(0) << "Kart numaraları 1 ile 10000000000 arasındadır; \"0\" yok.";
        QTest::newRow("beyond") << "10000000001" << qint64(0)
                                << "Kart numaraları 1 ile 10000000000 arasındadır; \"10000000001\" yok.";
        QTest::newRow("word") << "yedi" << qint64(0) << "\"yedi\" bir kart numarası değil.";
        // A range is refused where one card number is expected.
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

// The test runs without any application object, since no slot needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestCardsInPlay)
#include "tst_cards_in_play.moc"
