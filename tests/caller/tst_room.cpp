// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// What the caller says and remembers for the room, apart from its window:
// the words of every number, the announcements, the pace of automatic
// calling, the settings file, the wording of a winner's row in a narrow
// list, and one real synthesis of a call and of the chime into sound files.
#include "caller/announcement_text.h"
#include "caller/auto_caller.h"
#include "caller/caller_settings.h"
#include "caller/process_voice.h"
#include "caller/spoken_number.h"
#include "caller/winner_row_delegate.h"
#include "rejection.h"

#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

namespace {

// Card 1 of the series, row by row.
const std::vector<int> kCardOne {2, 24, 46, 64, 83, 13, 36, 54, 76, 82, 5, 25, 40, 62, 84};

// A figure of sox's "stat" on a sound file, such as "Length (seconds)".
double soundFigure(const QString &file, const QString &figure)
{
    // Runs sox with "-n" as the output and the "stat" effect, then reads its report from standard
    // error. It returns -1 if sox does not finish within 20 seconds or the figure is missing, and
    // -1 is below every bound the callers check, so those checks then fail.
    QProcess sox;
    sox.start(QStringLiteral("sox"), {file, QStringLiteral("-n"), QStringLiteral("stat")});
    if (!sox.waitForFinished(20000))
        return -1;
    const QString report = QString::fromLocal8Bit(sox.readAllStandardError());
    // The figure is escaped so that the brackets in "Length (seconds)" match literally, and the
    // spacing in "RMS     amplitude" must match sox's report exactly. For example, "Length
    // (seconds):      0.912" captures 0.912.
    const QRegularExpression line(QRegularExpression::escape(figure) + QStringLiteral(":\\s*([-0-9.]+)"));
    const QRegularExpressionMatch found = line.match(report);
    return found.hasMatch() ? found.captured(1).toDouble() : -1;
}

} // namespace

class TestRoom : public QObject
{
    Q_OBJECT

private slots:
    void numberWords_data();
    void numberWords();
    void callsWithTheirStages();
    void bannerLines();
    void pace_data();
    void pace();
    void autoCallerRunsAndPauses();
    void settingsRemembered();
    void settingsOutOfRangeReadAsUsual();
    void winnerRowKeepsCardAndCall_data();
    void winnerRowKeepsCardAndCall();
    void aCallSynthesisedIntoSound();
    void theChimeIsSound();
};

void TestRoom::numberWords_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("words");
    // Written out one by one, as a Turkish caller says them.
    const char *const words[] = {"bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz", "on", "on bir",
        "on iki", "on üç", "on dört", "on beş", "on altı", "on yedi", "on sekiz", "on dokuz", "yirmi", "yirmi bir",
        "yirmi iki", "yirmi üç", "yirmi dört", "yirmi beş", "yirmi altı", "yirmi yedi", "yirmi sekiz", "yirmi dokuz",
        "otuz", "otuz bir", "otuz iki", "otuz üç", "otuz dört", "otuz beş", "otuz altı", "otuz yedi", "otuz sekiz",
        "otuz dokuz", "kırk", "kırk bir", "kırk iki", "kırk üç", "kırk dört", "kırk beş", "kırk altı", "kırk yedi",
        "kırk sekiz", "kırk dokuz", "elli", "elli bir", "elli iki", "elli üç", "elli dört", "elli beş", "elli altı",
        "elli yedi", "elli sekiz", "elli dokuz", "altmış", "altmış bir", "altmış iki", "altmış üç", "altmış dört",
        "altmış beş", "altmış altı", "altmış yedi", "altmış sekiz", "altmış dokuz", "yetmiş", "yetmiş bir",
        "yetmiş iki", "yetmiş üç", "yetmiş dört", "yetmiş beş", "yetmiş altı", "yetmiş yedi", "yetmiş sekiz",
        "yetmiş dokuz", "seksen", "seksen bir", "seksen iki", "seksen üç", "seksen dört", "seksen beş", "seksen altı",
        "seksen yedi", "seksen sekiz", "seksen dokuz", "doksan"};
    // Checked at compile time so that words[n - 1] stays in bounds for every n from 1 to 90; for
    // example, n = 45 picks words[44], "kırk beş".
    static_assert(std::size(words) == 90);
    for (int n = 1; n <= 90; ++n)
        QTest::addRow("%d", n) << n << QString::fromUtf8(words[n - 1]);
}

void TestRoom::numberWords()
{
    QFETCH(int, number);
    QFETCH(QString, words);
    QCOMPARE(spokenNumber(number), words);
}

// A call that brings a stage says it after the number.
void TestRoom::callsWithTheirStages()
{
    GameState game(CardsInPlay::parse(QStringLiteral("1")));
    QStringList said;
    // Only card 1 is in play and its numbers are called row by row, so row A is complete at the
    // 5th call (index 4), row B at the 10th and the whole card at the 15th.
    for (int number : kCardOne) {
        game.call(number);
        // The announcements are read straight after each call, so a stage is said only with the
        // call that brought it.
        said << spokenCall(number, game.announcements());
    }
    QCOMPARE(said[0], QStringLiteral("iki"));
    QCOMPARE(said[4], QStringLiteral("seksen üç. Çinko!"));
    QCOMPARE(said[9], QStringLiteral("seksen iki. İkinci çinko!"));
    QCOMPARE(said[14], QStringLiteral("seksen dört. Tombala!"));
}

void TestRoom::bannerLines()
{
    QCOMPARE(announcementLines(nullptr), QStringList());
    GameState game(CardsInPlay::parse(QStringLiteral("1")));
    for (int number : kCardOne) {
        game.call(number);
        // The checks at 5, 10 and 6 calls show that a banner line lasts only for the call that
        // brought the stage: at the 6th call the list is empty again. The non-breaking space keeps
        // the count with "sayıda".
        if (game.calls().size() == 5)
            QCOMPARE(announcementLines(&game), QStringList {QStringLiteral("ÇİNKO! Kart 1 · 5.\u00a0sayıda")});
        if (game.calls().size() == 10)
            QCOMPARE(announcementLines(&game), QStringList {QStringLiteral("İKİNCİ ÇİNKO! Kart 1 · 10.\u00a0sayıda")});
        if (game.calls().size() == 6)
            QCOMPARE(announcementLines(&game), QStringList());
    }
    QCOMPARE(announcementLines(&game), QStringList {QStringLiteral("TOMBALA! Kart 1 · 15.\u00a0sayıda")});

    // Many cards at one call: four by number, the rest counted.
    const std::vector<Winner> many {{11, 9}, {12, 9}, {13, 9}, {14, 9}, {15, 9}, {16, 9}};
    // With a limit of 4, six winners give four card numbers and a count of the remaining 6 - 4 =
    // 2. Exactly four give no counted tail.
    QCOMPARE(namedCards(many, 4), QStringLiteral("Kart 11, 12, 13, 14 ve 2 kart daha"));
    QCOMPARE(namedCards(std::span(many).first(4), 4), QStringLiteral("Kart 11, 12, 13, 14"));
    QCOMPARE(shoutOf({Stage::FullCard, 40, many, false}), QStringLiteral("Bir tombala daha!"));
}

void TestRoom::pace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("message");
    // Accepted paces are 3 to 60 inclusive, with surrounding spaces ignored. Out-of-range,
    // fractional and empty text is rejected with a message that quotes the text as typed.
    QTest::newRow("fastest") << "3" << 3 << "";
    QTest::newRow("slowest, spaces around") << " 60 " << 60 << "";
    QTest::newRow("too fast") << "2" << 0
                              << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"2\" olamaz.";
    QTest::newRow("too slow") << "61" << 0
                              << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"61\" olamaz.";
    QTest::newRow("zero") << "0" << 0 << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"0\" olamaz.";
    QTest::newRow("a fraction") << "2.5" << 0
                                << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"2.5\" olamaz.";
    QTest::newRow("empty") << "" << 0 << "Otomatik çekilişin aralığı 3 ile 60 saniye arasında olmalı; \"\" olamaz.";
}

void TestRoom::pace()
{
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    QFETCH(QString, message);
    int read = 0;
    // An empty expected message means nothing was thrown. For rejected rows the expected 0 shows
    // that read is left unassigned when paceFromText throws.
    QCOMPARE(rejection([&] { read = AutoCaller::paceFromText(typed); }), message);
    QCOMPARE(read, seconds);
}

// A call is due at each tick while it runs, none while it is paused.
void TestRoom::autoCallerRunsAndPauses()
{
    AutoCaller caller;
    int due = 0;
    QList<bool> changes;
    connect(&caller, &AutoCaller::due, this, [&] { ++due; });
    connect(&caller, &AutoCaller::runningChanged, this, [&](bool running) { changes << running; });
    // A tick before start is not due.
    caller.tick();
    QCOMPARE(due, 0);
    caller.setPace(5);
    caller.start();
    QVERIFY(caller.running());
    caller.tick();
    caller.tick();
    QCOMPARE(due, 2);
    // The second pause changes nothing: runningChanged fires only on a real change, giving just
    // {true, false}.
    caller.pause();
    caller.pause();
    caller.tick();
    QCOMPARE(due, 2);
    QCOMPARE(changes, (QList<bool> {true, false}));
    // Pausing keeps the pace that was set.
    QCOMPARE(caller.pace(), 5);
}

void TestRoom::settingsRemembered()
{
    QTemporaryDir dir;
    // A fresh temporary directory, so the zarneko-cekilis folder does not exist yet. Loading gives
    // the defaults, and saving must still succeed.
    const CallerSettings file(dir.filePath(QStringLiteral("zarneko-cekilis/ayarlar.conf")));
    QCOMPARE(file.load(), RoomSettings());
    const RoomSettings changed {false, false, 200, 15};
    QVERIFY(file.save(changed));
    // A second CallerSettings on the same path reads back the saved values, so they live in the
    // file and not only in the first object.
    QCOMPARE(CallerSettings(file.path()).load(), changed);
    // Its own file in the program's folder of the user's configuration.
    QCoreApplication::setApplicationName(QStringLiteral("zarneko-cekilis"));
    QCOMPARE(CallerSettings::standard().path(),
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/zarneko-cekilis/ayarlar.conf"));
}

void TestRoom::settingsOutOfRangeReadAsUsual()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ayarlar.conf"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // Two values here are out of range and one is in range. The checks below show that each
    // out-of-range value falls back to its default on its own, while the in-range value is kept.
    written.write("[okuma]\nhiz=9999\nsesli=false\n[otomatik]\naralik=1\n");
    written.close();
    const RoomSettings read = CallerSettings(path).load();
    QCOMPARE(read.speechRate, RoomSettings().speechRate);
    QCOMPARE(read.pace, RoomSettings().pace);
    QCOMPARE(read.speech, false);
}

void TestRoom::winnerRowKeepsCardAndCall_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    // With room, the row reads in full. At width 0 it still keeps the card and call numbers,
    // dropping the star, "Kart" and "sayıda".
    QTest::newRow("wide list") << 1000 << "★ Kart 1000090 · 86. sayıda";
    QTest::newRow("no room for every word") << 0 << "1000090 · 86.";
}

// Whatever the width, the row says its card and its call; the longest
// wording that fits is chosen.
void TestRoom::winnerRowKeepsCardAndCall()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    // A fixed font and size make the measured widths repeatable.
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 12));
    QCOMPARE(WinnerRowDelegate::rowText(metrics, width, 1000090, 86, true), text);
    // A width exactly as wide as the middle wording chooses it, so a wording that just fits counts
    // as fitting.
    const QString middle = QStringLiteral("★ 1000090 · 86.");
    const QString chosen = WinnerRowDelegate::rowText(metrics, metrics.horizontalAdvance(middle), 1000090, 86, true);
    QCOMPARE(chosen, middle);
}

// The words of a call, synthesised by the program's own voice arguments into
// a sound file: sound, not silence, as long as two words take.
void TestRoom::aCallSynthesisedIntoSound()
{
    // Both programs are needed: one makes the sound, the other measures it.
    if (QStandardPaths::findExecutable(ProcessVoice::kSynthesiser).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        QSKIP("espeak-ng or sox is not installed (scripts/setup.sh tests installs them)");
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("kirk_bes.wav"));
    QProcess synthesiser;
    // The sound file is whatever the synthesiser writes on standard output.
    synthesiser.setStandardOutputFile(sound);
    // 45 is spoken as "kırk beş" at the rate 140.
    synthesiser.start(ProcessVoice::kSynthesiser, ProcessVoice::speechArguments(spokenNumber(45), 140));
    QVERIFY(synthesiser.waitForFinished(30000));
    QCOMPARE(synthesiser.exitCode(), 0);
    const double seconds = soundFigure(sound, QStringLiteral("Length (seconds)"));
    const double loudness = soundFigure(sound, QStringLiteral("RMS     amplitude"));
    // Between 0.4 and 3 seconds is the length of two words. An RMS amplitude above 0.01 rules out
    // silence. On failure, the measured value is printed.
    QVERIFY2(seconds > 0.4 && seconds < 3, qPrintable(QString::number(seconds)));
    QVERIFY2(loudness > 0.01, qPrintable(QString::number(loudness)));
}

void TestRoom::theChimeIsSound()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        QSKIP("sox is not installed (scripts/setup.sh tests installs it)");
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("zil.wav"));
    // The player's arguments with a file in place of the sound device.
    const QStringList arguments = QStringList {QStringLiteral("-q")} + ProcessVoice::chimeInput() + QStringList {sound}
        + ProcessVoice::chimeEffects();
    // execute returns sox's exit code; 0 means the file was written.
    QCOMPARE(QProcess::execute(QStringLiteral("sox"), arguments), 0);
    const double seconds = soundFigure(sound, QStringLiteral("Length (seconds)"));
    // The chime must be a sound lasting between half a second and a second and a half, and not
    // silent.
    QVERIFY2(seconds > 0.5 && seconds < 1.5, qPrintable(QString::number(seconds)));
    QVERIFY(soundFigure(sound, QStringLiteral("RMS     amplitude")) > 0.02);
}

QTEST_MAIN(TestRoom)
#include "tst_room.moc"
