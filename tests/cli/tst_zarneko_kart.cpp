// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// zarneko-kart run as a user runs it: its output, its messages, its exit
// status, and the files it leaves (none unless asked).
#include "../picture/metafile_builders.h"
#include "card/batch_run.h"
#include "card/draw_card.h"
#include "cli/card_text.h"
#include "kart_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zarneko;

namespace {

// The program as a user runs it, apart from the machine's printers: the
// printing service it asks is one that is not there.
QProcessEnvironment withoutPrinters(const QString &folder)
{
    // The copy keeps every other variable of the test's own environment, including XDG_DATA_HOME
    // as `init` set it, because `systemEnvironment()` is read again at each call. The socket path
    // lies inside the run's own folder. `badArguments` finds that folder empty afterwards, also in
    // the printer rows, so nothing is made at that path.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QDir(folder).filePath(QStringLiteral("no-cups.sock")));
    return environment;
}

// Starts the program without waiting, for tests that must act on the running process (signals,
// pipes). Environment and working directory are set before `start()` because they only apply to a
// process started afterwards. Relative names such as `-o kartlar` then resolve inside `folder`.
void startKart(QProcess &process, const QStringList &arguments, const QString &folder)
{
    process.setProcessEnvironment(withoutPrinters(folder));
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZARNEKO_KART), arguments);
}

// Runs the program to its end through `test::runKart`. The default folder is the system temporary
// directory, which suits runs that write no file. The same folder serves as working directory and
// as the place of the printer socket path.
test::KartRun runKart(const QStringList &arguments, const QString &folder = QDir::tempPath())
{
    return test::runKart(arguments, folder, withoutPrinters(folder));
}

// Hidden entries are listed so that a leftover temporary copy whose name starts with a dot is
// still seen. Sorting by name keeps comparisons with fixed lists stable. Special files such as
// FIFOs are not listed without `QDir::System`, which is why the pipe test builds its own listing.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened, for example one that is not there, reads as an empty array instead
// of failing here, so the caller's comparison reports the difference.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A card found independently of the program: drawn card by card from
// start-up, or for a far card the last card of the window's batches (of the
// largest count, as many as it takes) that reach it.
Card independentCard(qint64 number)
{
    // Numbers divisible by 4 above a million take the batch path, the others are drawn one by one.
    // Of the test rows, 1,000,001 is walked card by card. 10,000,000,000 takes four batches of
    // 2147483644 (8,589,934,576 cards) and then one of 1,410,065,424.
    if (number % 4 == 0 && number > 1'000'000) {
        CardRandom random;
        // The callback given to the series returns false every time it is asked.
        CardSeries series(random, [] { return false; });
        // A log that drops every cell, so the batches only advance the series and produce no
        // output.
        struct : CardLog
        {
            void writeCell(int, int, std::string_view) override { }
        } log;
        BatchRun batch(series, log);
        // 2147483644 is the largest multiple of 4 not above INT_MAX (2147483647). Because the
        // number is a multiple of 4 too, every batch count, the last included, is a multiple of 4.
        constexpr qint64 kLargestBatch = 2147483644;
        for (qint64 left = number; left > 0; left -= kLargestBatch)
            batch.run(std::to_string(std::min(left, kLargestBatch)));
        // After the last batch, the series' current card is the one numbered `number`, which the
        // test checks through `card.number`.
        return series.currentCard();
    }
    CardRandom random;
    Card card;
    for (int n = 1; n <= number; ++n)
        card = drawCard(random, (n - 1) % 4 + 1, n);
    return card;
}

// What a running process has written so far, by its own count.
qint64 bytesWritten(qint64 pid)
{
    // `/proc/<pid>/io` is Linux's per-process I/O account. Its "wchar" field counts bytes handed
    // to write calls of any kind, so it also grows while writing into a pipe or a file not yet
    // flushed to disk.
    const QByteArray io = readAll(QStringLiteral("/proc/%1/io").arg(pid));
    const qsizetype at = io.indexOf("wchar: ");
    // 7 is the length of "wchar: ", so the value runs from there to the end of its line. A file
    // that cannot be read, or has no such field, gives 0, which lets a `QTRY_` loop simply try
    // again.
    return at < 0 ? 0 : io.mid(at + 7, io.indexOf('\n', at) - at - 7).toLongLong();
}

// Turns each number of a row into decimal text, in row order. The result serves both as
// command-line arguments and as text expected in the program's answers.
QStringList numbersOf(const CardRow &row)
{
    QStringList texts;
    for (int n : row)
        texts << QString::number(n);
    return texts;
}

} // namespace

class TestZarnekoKart : public QObject
{
    Q_OBJECT

private slots:
    // `m_pictures` and the broken bitmap are made once for the whole test object. `badArguments`
    // puts the bitmap's absolute path in place of %BROKEN%, in the arguments and in the expected
    // message alike.
    void initTestCase()
    {
        // Three bytes of a bitmap: the file ends before its header does.
        QVERIFY(m_pictures.isValid());
        m_brokenPicture = m_pictures.filePath(QStringLiteral("bozuk.bmp"));
        QFile broken(m_brokenPicture);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM\0");
    }

    // Every test function starts with an empty register of printed cards,
    // also for the programs it starts itself.
    void init()
    {
        // `emplace()` destroys the previous `QTemporaryDir`, which removes its folder, before
        // making a new one. So no test function sees cards registered by an earlier one.
        m_data.emplace();
        QVERIFY(m_data->isValid());
        // Set in the test's own environment: `withoutPrinters` copies it at each start, and
        // `QProcess` without an explicit environment inherits it, as in `progressOnATerminal`.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
    }

    // The published cards of the fixed series, as CSV lines.
    void csvHoldsThePublishedCards_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("line");
        QTest::newRow("card 1") << 1 << "1,1,2,24,46,64,83,13,36,54,76,82,5,25,40,62,84";
        QTest::newRow("card 2") << 2 << "2,2,1,23,48,66,85,11,31,52,77,84,5,28,49,69,86";
        QTest::newRow("card 3") << 3 << "3,3,9,21,41,67,88,17,34,50,79,89,1,27,49,65,85";
        QTest::newRow("card 4") << 4 << "4,4,5,21,47,64,83,12,31,58,78,86,6,24,48,68,87";
        QTest::newRow("card 6") << 6 << "6,2,9,20,46,64,80,17,34,54,79,81,8,21,44,60,90";
        QTest::newRow("card 11") << 11 << "11,3,7,24,49,66,88,16,33,56,78,82,3,25,48,69,85";
        QTest::newRow("card 22") << 22 << "22,2,1,26,41,63,86,18,36,51,71,87,6,23,42,60,85";
        QTest::newRow("card 60") << 60 << "60,4,6,22,46,68,89,14,32,56,77,88,9,24,44,62,84";
        QTest::newRow("card 62") << 62 << "62,2,3,20,42,68,81,14,34,56,70,87,2,29,43,65,84";
    }
    void csvHoldsThePublishedCards()
    {
        QFETCH(int, number);
        QFETCH(QString, line);
        // The whole range 1–62 is run once per row, and the row's card is picked out of it. Lines
        // end in "\r\n", so splitting leaves one empty string after the last one: 62 cards and a
        // header give 64 parts.
        const test::KartRun run = runKart({"csv", "1", "62"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        const QStringList lines = run.out.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1 + 62 + 1); // header, cards, nothing after the last line end
        QCOMPARE(lines.front(), QStringLiteral("kart,yer,A1,A2,A3,A4,A5,B1,B2,B3,B4,B5,C1,C2,C3,C4,C5"));
        QCOMPARE(lines[number], line);
        QVERIFY(lines.back().isEmpty());
        // A single card's range is that card alone.
        QCOMPARE(runKart({"csv", QString::number(number), QString::number(number)}).out.split("\r\n").value(1), line);
    }

    void cardsAgainstAnIndependentWalk_data()
    {
        // The rows reach both paths of `independentCard` and the numbers just below and above 2^31
        // and 2^32, up to the last card.
        QTest::addColumn<qint64>("number");
        QTest::newRow("1") << qint64(1);
        QTest::newRow("6") << qint64(6);
        QTest::newRow("1000001") << qint64(1'000'001);
        QTest::newRow("2147483644") << qint64(2'147'483'644);
        QTest::newRow("2147483648, past 32 bits") << Q_INT64_C(2'147'483'648);
        QTest::newRow("4294967296") << Q_INT64_C(4'294'967'296);
        QTest::newRow("10000000000, the last") << Q_INT64_C(10'000'000'000);
    }
    void cardsAgainstAnIndependentWalk()
    {
        QFETCH(qint64, number);
        // Checking the number first separates a wrong walk from a wrong program.
        const Card card = independentCard(number);
        QCOMPARE(card.number, number);
        // `show` prints exactly this text. `check` prints it too, before its answer, as the
        // expected outputs below show.
        const QString shown = cardHeading(card) + u'\n' + cardGrid(card);
        const QString n = QString::number(number);
        QTemporaryDir folder;

        test::KartRun run = runKart({"show", n}, folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, shown);

        // A genuine claim: the top row and the last number of the bottom one.
        const QStringList genuine = numbersOf(card.rowA) << QString::number(card.rowC[4]);
        run = runKart(QStringList {"check", n} + genuine, folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(
            run.out, shown + QStringLiteral("Doğru: %1 kartta var; 1. sıra tamam: çinko.\n").arg(genuine.join(", ")));

        // A false one: B1's neighbour in its column is on no card row of B1's decade.
        const int notOnCard = card.rowB[0] == 19 ? 18 : card.rowB[0] + 1;
        run = runKart({"check", n, QString::number(card.rowA[0]), QString::number(notOnCard)}, folder.path());
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, shown + QStringLiteral("Yanlış: %1 kartta yok.\n").arg(notOnCard));

        // Numbers called: the middle row complete, two numbers of the top row.
        const QStringList called = numbersOf(card.rowB)
            << QString::number(card.rowA[1]) << QString::number(card.rowA[3]);
        run = runKart({"check", n, "--called", called.join(',')}, folder.path());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
            shown
                + QStringLiteral("1. sıra: %1, %2, %3 çekilmedi\n2. sıra: tamam\n3. sıra: %4 çekilmedi\n"
                                 "Sonuç: çinko (1 sıra tamam).\n")
                      .arg(card.rowA[0])
                      .arg(card.rowA[2])
                      .arg(card.rowA[4])
                      .arg(numbersOf(card.rowC).join(", ")));

        // Neither `show` nor `check` leaves anything in its working folder.
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A claim is a stage: the numbers a player shows must all be on the card
    // and complete at least one row; the answer names the rows and the prize.
    void claimIsAStage_data()
    {
        // Shown numbers may come as separate arguments or comma-joined in one argument, in any
        // order. The answer repeats them in the order given. In the last row, a number off the
        // card gives status 1 and is the only one named, although row 1 is complete.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        // Card 6: 9 20 46 64 80 / 17 34 54 79 81 / 8 21 44 60 90.
        QTest::newRow("on the card, no row complete") << QStringList {"9", "20", "46", "64",
            "81"} << 1 << "Yanlış: 9, 20, 46, 64, 81 kartta var, ama hiçbir sırayı tamamlamıyor.";
        QTest::newRow("one number") << QStringList {"90"} << 1
                                    << "Yanlış: 90 kartta var, ama hiçbir sırayı tamamlamıyor.";
        QTest::newRow("one row") << QStringList {"17,34,54,79,81"} << 0
                                 << "Doğru: 17, 34, 54, 79, 81 kartta var; 2. sıra tamam: çinko.";
        QTest::newRow("two rows, out of order") << QStringList {"90", "80", "60", "64", "44", "46", "21", "20", "8",
            "9"} << 0 << "Doğru: 90, 80, 60, 64, 44, 46, 21, 20, 8, 9 kartta var; 1. ve 3. sıra tamam: ikinci çinko.";
        QTest::newRow("the card") << QStringList {"9,20,46,64,80", "17,34,54,79,81", "8,21,44,60,90"} << 0
                                  << "Doğru: 9, 20, 46, 64, 80, 17, 34, 54, 79, 81, 8, 21, 44, 60, 90 kartta var; 1., "
                                     "2. ve 3. sıra tamam: tombala.";
        QTest::newRow("a row and a number not on the card")
            << QStringList {"9", "20", "46", "64", "80", "33"} << 1 << "Yanlış: 33 kartta yok.";
    }
    void claimIsAStage()
    {
        QFETCH(QStringList, shown);
        QFETCH(int, status);
        QFETCH(QString, answer);
        // Only the end of the output is compared, because the card is printed before the answer.
        const test::KartRun run = runKart(QStringList {"check", "6"} + shown);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, status);
        QVERIFY2(run.out.endsWith(answer + u'\n'), qPrintable(run.out));
    }

    void calledRowsAndTheirPrize_data()
    {
        // Called numbers may be separated by commas or by spaces, and may include numbers off the
        // card (1, 2, 3 in the last row). "no row" calls each row without its last number, giving
        // status 1. The prize follows the count of complete rows: one for çinko, two for ikinci
        // çinko, three for tombala.
        QTest::addColumn<QString>("called");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result");
        // Card 6: 9 20 46 64 80 / 17 34 54 79 81 / 8 21 44 60 90.
        QTest::newRow("no row") << "9,20,46,64,17,34,54,79,8,21,44,60" << 1 << "Sonuç: tamam sıra yok.";
        QTest::newRow("two rows") << "9 20 46 64 80 8 21 44 60 90" << 0 << "Sonuç: ikinci çinko (2 sıra tamam).";
        QTest::newRow("full card, more called")
            << "1,2,3,9,20,46,64,80,17,34,54,79,81,8,21,44,60,90" << 0 << "Sonuç: tombala (3 sıra tamam).";
    }
    void calledRowsAndTheirPrize()
    {
        QFETCH(QString, called);
        QFETCH(int, status);
        QFETCH(QString, result);
        const test::KartRun run = runKart({"check", "6", "--called", called});
        QCOMPARE(run.status, status);
        QVERIFY2(run.out.endsWith(result + u'\n'), qPrintable(run.out));
    }

    // Every bad command line: its message, its status, and nothing written.
    void badArguments_data()
    {
        // Status 2 marks a command line the program refuses, and comes with a hint to the
        // command's help. Status 1 marks a failure while working (loading a picture, writing a
        // file, finding a printer), with no hint, which an empty `help` stands for. The picture
        // messages end in the loader's own English text.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("help");
        const auto row = [](const char *name, const QStringList &arguments, const QString &message, int status,
                             const QString &help) { QTest::newRow(name) << arguments << message << status << help; };
        // Text expected inside several messages: the whole range of card numbers.
        const QString range = QStringLiteral("1 ile 10000000000 arası");
        // The command line itself.
        row("no command", {}, "Bir komut yazın.", 2, "--help");
        row("unknown command", {"shw", "1"}, "\"shw\" diye bir komut yok.", 2, "--help");
        row("unknown option", {"--bogus"}, "Bilinmeyen seçenek 'bogus'.", 2, "--help");
        row("option of another command", {"show", "1", "--called", "5"}, "Bilinmeyen seçenek 'called'.", 2,
            "show --help");
        // Card numbers.
        row("show without a number", {"show"}, "Gösterilecek kartın numarasını yazın.", 2, "show --help");
        row("card 0", {"show", "0"}, "Kart numarası 0 olamaz; kartlar 1 numaradan başlar.", 2, "show --help");
        row("negative card", {"show", "-5"}, "\"-5\" eksi bir sayı; kart numaraları 1 ile 10000000000 arasındadır.", 2,
            "show --help");
        row("one past the last", {"show", "10000000001"},
            "\"10000000001\" çok büyük; en büyük kart numarası 10000000000.", 2, "show --help");
        row("past 64 bits", {"show", "99999999999999999999"},
            "\"99999999999999999999\" çok büyük; en büyük kart numarası 10000000000.", 2, "show --help");
        row("letters after digits", {"show", "12abc"},
            QStringLiteral("\"12abc\" bir kart numarası değil; yalnız rakam yazın (%1).").arg(range), 2, "show --help");
        row("plus sign", {"show", "+5"},
            QStringLiteral("\"+5\" bir kart numarası değil; yalnız rakam yazın (%1).").arg(range), 2, "show --help");
        row("hexadecimal", {"show", "0x10"},
            QStringLiteral("\"0x10\" bir kart numarası değil; yalnız rakam yazın (%1).").arg(range), 2, "show --help");
        row("space before", {"show", " 5"},
            QStringLiteral("\" 5\" bir kart numarası değil; yalnız rakam yazın (%1).").arg(range), 2, "show --help");
        row("empty", {"show", ""}, "Kart numarası boş olamaz.", 2, "show --help");
        row("one bad among good ones", {"show", "1", "2", "x"},
            QStringLiteral("\"x\" bir kart numarası değil; yalnız rakam yazın (%1).").arg(range), 2, "show --help");
        // Claims and called numbers.
        row("check without a card", {"check"}, "Denetlenecek kartın numarasını yazın.", 2, "check --help");
        row("check without numbers", {"check", "6"},
            "Denetlenecek sayıları yazın: oyuncunun gösterdiği sayılar ya da --called ile çekilen sayılar.", 2,
            "check --help");
        row("check, bad card", {"check", "0", "5"}, "Kart numarası 0 olamaz; kartlar 1 numaradan başlar.", 2,
            "check --help");
        row("claim of 0", {"check", "6", "9", "0"}, "0 torbada yok; sayılar 1 ile 90 arasındadır.", 2, "check --help");
        row("claim of 91", {"check", "6", "91"}, "91 torbada yok; sayılar 1 ile 90 arasındadır.", 2, "check --help");
        row("negative claim", {"check", "6", "-3"}, "-3 torbada yok; sayılar 1 ile 90 arasındadır.", 2, "check --help");
        row("claim that is no number", {"check", "6", "9", "x1"},
            "\"x1\" bir sayı değil; 1 ile 90 arasında sayılar yazın.", 2, "check --help");
        row("repeated claim", {"check", "6", "9", "20", "9"}, "9 iki kez yazılmış; her sayı bir kez yazılır.", 2,
            "check --help");
        // 9 and 09 are the same number; the message quotes the second one as it was written.
        row("repeated, written two ways", {"check", "6", "9,09"}, "09 iki kez yazılmış; her sayı bir kez yazılır.", 2,
            "check --help");
        row("called list without a value", {"check", "6", "--called"}, "'--called' sonrası değer eksik.", 2,
            "check --help");
        row("empty called list", {"check", "6", "--called", ""}, "Çekilen sayı yok.", 2, "check --help");
        row("repeated call", {"check", "6", "--called", "5,17,5"}, "5 iki kez yazılmış; her sayı bir kez yazılır.", 2,
            "check --help");
        row("claim and called list", {"check", "6", "9", "--called", "9"},
            "Ya gösterilen sayıları ya --called ile çekilen sayıları verin, ikisini birden değil.", 2, "check --help");
        // CSV ranges and files.
        row("range backwards", {"csv", "9", "5"}, "Son kart (5) ilk karttan (9) önce geliyor.", 2, "csv --help");
        row("three numbers", {"csv", "1", "2", "3"}, "csv en çok iki kart numarası alır: ilk ve son.", 2, "csv --help");
        row("csv, bad last card", {"csv", "1", "10000000001"},
            "\"10000000001\" çok büyük; en büyük kart numarası 10000000000.", 2, "csv --help");
        row("file option without a value", {"csv", "-o"}, "'-o' sonrası değer eksik.", 2, "csv --help");
        row("empty file name", {"csv", "-o", ""}, "-o ile bir dosya adı verin.", 2, "csv --help");
        // Sheets.
        row("pdf without a count", {"pdf", "-o", "a.pdf"}, "Kaç sayfa olacağını --sheets ile verin.", 2, "pdf --help");
        row("no sheets", {"pdf", "--sheets", "0", "-o", "a.pdf"}, "--sheets 1 ile 10000 arasında olmalı; \"0\" olmaz.",
            2, "pdf --help");
        row("more sheets than the window makes", {"pdf", "--sheets", "10001", "-o", "a.pdf"},
            "--sheets 1 ile 10000 arasında olmalı; \"10001\" olmaz.", 2, "pdf --help");
        row("negative sheets", {"pdf", "--sheets", "-2", "-o", "a.pdf"},
            "--sheets 1 ile 10000 arasında olmalı; \"-2\" olmaz.", 2, "pdf --help");
        row("sheets that are no number", {"pdf", "--sheets", "iki", "-o", "a.pdf"},
            "--sheets için \"iki\" bir sayı değil; 1 ile 10000 arasında bir sayı yazın.", 2, "pdf --help");
        row("first card 0", {"pdf", "--sheets", "1", "--from-card", "0", "-o", "a.pdf"},
            "Kart numarası 0 olamaz; kartlar 1 numaradan başlar.", 2, "pdf --help");
        row("sheets past the last card", {"pdf", "--sheets", "2", "--from-card", "9999999997", "-o", "a.pdf"},
            "9999999997 numaralı karttan başlayan 2 sayfa son kartı (10000000000) geçiyor.", 2, "pdf --help");
        row("pdf without a file", {"pdf", "--sheets", "1"}, "PDF'in yazılacağı dosyayı -o ile verin.", 2, "pdf --help");
        row("pdf with a stray argument", {"pdf", "5", "--sheets", "1", "-o", "a.pdf"}, "pdf fazladan \"5\" almaz.", 2,
            "pdf --help");
        row("empty picture name", {"pdf", "--sheets", "1", "--picture", "", "-o", "a.pdf"},
            "--picture ile bir resim dosyası verin.", 2, "pdf --help");
        row("picture that is not there", {"pdf", "--sheets", "1", "--picture", "yok.bmp", "-o", "a.pdf"},
            "\"yok.bmp\" resmi yüklenemedi: Cannot open file yok.bmp.", 1, "");
        row("picture of an unknown kind", {"pdf", "--sheets", "1", "--picture", "resim.png", "-o", "a.pdf"},
            "\"resim.png\" resmi yüklenemedi: Unknown picture file extension (.png)", 1, "");
        row("picture that ends early", {"pdf", "--sheets", "1", "--picture", "%BROKEN%", "-o", "a.pdf"},
            "\"%BROKEN%\" resmi yüklenemedi: Stream read error.", 1, "");
        // Relative names are resolved against the working directory, so the message names the
        // missing folder by its full path. %DIR% stands for that path and is filled in by the
        // test.
        row("pdf into a folder that does not exist", {"pdf", "--sheets", "1", "-o", "yok/a.pdf"},
            "\"yok/a.pdf\" yazılamıyor: \"%DIR%/yok\" klasörü yok.", 1, "");
        row("print without a count", {"print"}, "Kaç sayfa olacağını --sheets ile verin.", 2, "print --help");
        row("no copies", {"print", "--sheets", "1", "--copies", "0"},
            "--copies 1 ile 999 arasında olmalı; \"0\" olmaz.", 2, "print --help");
        row("copies that are no number", {"print", "--sheets", "1", "--copies", "x"},
            "--copies için \"x\" bir sayı değil; 1 ile 999 arasında bir sayı yazın.", 2, "print --help");
        row("empty printer name", {"print", "--sheets", "1", "--printer", ""}, "--printer ile bir yazıcı adı verin.", 2,
            "print --help");
        row("no printer installed", {"print", "--sheets", "1"}, "Yazıcı kurulu değil.", 1, "");
        row("a printer named, none installed", {"print", "--sheets", "1", "--printer", "ofis"}, "Yazıcı kurulu değil.",
            1, "");
        row("folder that does not exist", {"csv", "1", "5", "-o", "yok/kartlar.csv"},
            "\"yok/kartlar.csv\" yazılamıyor: \"%DIR%/yok\" klasörü yok.", 1, "");
        row("a folder of that name", {"csv", "1", "5", "-o", "."}, "\".\" yazılamıyor: bu adda bir klasör var.", 1, "");
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(QString, help);
        QTemporaryDir folder;
        // `QFETCH` gives a local copy, so filling in the broken picture's path changes only this
        // run's arguments.
        for (QString &argument : arguments)
            argument.replace("%BROKEN%", m_brokenPicture);
        const test::KartRun run = runKart(arguments, folder.path());
        // The expected error is the message after the program's name, then, for status 2, a usage
        // hint naming the command's own `--help`.
        QString expected = QStringLiteral("zarneko-kart: ")
            + QString(message).replace("%DIR%", folder.path()).replace("%BROKEN%", m_brokenPicture) + u'\n';
        if (!help.isEmpty())
            expected += QStringLiteral("Kullanımı görmek için: zarneko-kart %1\n").arg(help);
        // Each row runs in a fresh folder. Together with the empty standard output and the empty
        // listing below, this shows a refused command writes nothing, neither `a.pdf` nor
        // `kartlar.csv`.
        QCOMPARE(run.err, expected);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A card picture too heavy to draw whole: the sheets are made with the
    // part of it that could be drawn, and one line says so, whatever the
    // number of sheets.
    void heavyPictureIsReportedOnce()
    {
        QTemporaryDir folder;
        // The records select a red brush and a null pen, then draw the same rectangle 20,000
        // times. The expected message depends on that count being enough to make the picture too
        // heavy to draw whole.
        test::Emf emf;
        emf.brush(1, test::rgb(255, 0, 0)).record(test::EmrSelectObject, {test::kNullPen});
        for (int i = 0; i < 20000; ++i)
            emf.record(test::EmrRectangle, {0, 0, 100, 50});
        QFile picture(folder.filePath("agir.emf"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(emf.bytes());
        // Closing flushes the bytes to disk before the program, started next, reads the file by
        // its relative name.
        picture.close();
        const test::KartRun run
            = runKart({"pdf", "--sheets", "3", "--picture", "agir.emf", "-o", "kartlar.pdf"}, folder.path());
        QCOMPARE(run.err,
            QStringLiteral("zarneko-kart: Kart resmi çizilemeyecek kadar ağır: resmin yalnızca bir kısmı gösterilir "
                           "ve basılır.\n"));
        QCOMPARE(run.status, 0);
        // Three sheets are made, yet the error output holds the message once.
        QVERIFY(QFile::exists(folder.filePath("kartlar.pdf")));
    }

    // Ctrl+C or a polite kill while a file is written: the program ends by
    // the signal, the file is not there and no temporary copy is left (Qt
    // keeps it unnamed where the file system allows, else the program
    // removes it); a file of that name from before stays as it was.
    void interruptLeavesNoFile_data()
    {
        // The CSV range and the 10,000 sheets are large enough that the program is still writing
        // when a megabyte has gone out, so the signal arrives mid-file.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("fileBefore");
        const QStringList csv {"csv", "1", "2000000000", "-o", "kartlar"};
        const QStringList pdf {"pdf", "--sheets", "10000", "-o", "kartlar"};
        QTest::newRow("csv, Ctrl+C") << csv << int(SIGINT) << false;
        QTest::newRow("csv, SIGTERM") << csv << int(SIGTERM) << false;
        QTest::newRow("csv, Ctrl+C, a file from before") << csv << int(SIGINT) << true;
        QTest::newRow("pdf, Ctrl+C") << pdf << int(SIGINT) << false;
        QTest::newRow("pdf, SIGTERM, a file from before") << pdf << int(SIGTERM) << true;
    }
    void interruptLeavesNoFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, signal);
        QFETCH(bool, fileBefore);
        QTemporaryDir folder;
        const QString target = folder.filePath("kartlar");
        // The file is closed, and so written out, at the end of this block, before the program
        // starts.
        if (fileBefore) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("eski\n");
        }
        QProcess process;
        startKart(process, arguments, folder.path());
        QVERIFY(process.waitForStarted());
        // Wait until some pages or blocks are written, so the signal comes mid-write.
        QTRY_VERIFY_WITH_TIMEOUT(bytesWritten(process.processId()) > 1024 * 1024, 20'000);
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(20'000));
        // A crash exit means the program was ended by the signal rather than by its own exit. On a
        // crash exit, Qt's exit code is the number of that signal.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(process.exitCode(), signal);
        // `filesIn` lists hidden entries too, so a leftover temporary copy with a dotted name
        // would fail here.
        QCOMPARE(filesIn(folder.path()), fileBefore ? QStringList {"kartlar"} : QStringList());
        if (fileBefore)
            QCOMPARE(readAll(target), QByteArray("eski\n"));
    }

    // The same cards through standard output and into a file; no progress
    // where standard error is no terminal.
    void fileEqualsStandardOutput()
    {
        QTemporaryDir folder;
        // 999 to 1,000,000 is 999,002 cards. The second run writes the same range to a file, and
        // its bytes must equal the first run's standard output in UTF-8.
        const test::KartRun toOutput = runKart({"csv", "999", "1000000"}, folder.path());
        QCOMPARE(toOutput.status, 0);
        QCOMPARE(toOutput.err, QString());
        const test::KartRun toFile = runKart({"csv", "999", "1000000", "-o", "kartlar.csv"}, folder.path());
        QCOMPARE(toFile.status, 0);
        QCOMPARE(toFile.out, QString());
        QCOMPARE(toFile.err, QString());
        QCOMPARE(filesIn(folder.path()), QStringList {"kartlar.csv"});
        QCOMPARE(readAll(folder.filePath("kartlar.csv")), toOutput.out.toUtf8());
    }

    // Output into a named pipe (as into /dev/null or a terminal) goes through
    // it as it is written: nothing is made beside it, the pipe stays a pipe.
    void namedPipeTakesTheOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("begins");
        QTest::addColumn<QByteArray>("ends");
        QTest::newRow("csv") << QStringList {"csv", "1", "9"} << QByteArray("kart,") << QByteArray("\r\n");
        QTest::newRow("pdf") << QStringList {"pdf", "--sheets", "2"} << QByteArray("%PDF-") << QByteArray("%%EOF\n");
    }

    void namedPipeTakesTheOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, begins);
        QFETCH(QByteArray, ends);
        QTemporaryDir folder;
        // The FIFO is readable and writable only by the owner (0600). Its name is the one given to
        // `-o` below, resolved in the working folder.
        const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("boru")));
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // A reader that never waits: the program's writing is what may not block.
        const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        QProcess process;
        startKart(process, arguments + QStringList {"-o", "boru"}, folder.path());
        QByteArray got;
        char chunk[65536];
        bool ended = false;
        // A read gives 0 before the writer opens, or -1 when the pipe is empty for now. The loop
        // then waits up to 10 ms for the program to end. Once it has ended, the next empty read
        // stops the loop, after the pipe has been drained. The whole loop is bounded by 30
        // seconds.
        for (QDeadlineTimer deadline(30'000); !deadline.hasExpired();) {
            const ssize_t n = ::read(reader, chunk, sizeof chunk);
            if (n > 0)
                got.append(chunk, n);
            else if (ended)
                break;
            else
                ended = process.waitForFinished(10);
        }
        ::close(reader);
        // Standard error, read from the `QProcess` channel, must also be empty.
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardError(), QByteArray());
        QVERIFY2(got.startsWith(begins) && got.endsWith(ends), got.left(40).constData());
        // CSV is compared byte for byte with a run to standard output. PDF is checked only by its
        // first and last bytes.
        if (arguments.front() == QLatin1String("csv"))
            QCOMPARE(got, runKart(arguments, folder.path()).out.toUtf8());
        // `QDir::System` is needed to list the FIFO at all. The folder must hold the pipe and
        // nothing else.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {"boru"});
        struct stat status = {};
        // `stat` follows the name, so a regular file put in the pipe's place would fail the FIFO
        // check.
        QCOMPARE(::stat(pipe.constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    }

    void defaultRanges_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        // Without a last card the range is a hundred cards, cut off at the last card. 2147483600 +
        // 99 = 2147483699 crosses 2^31 - 1. 9999999950 + 99 would pass 10,000,000,000, so that
        // range ends at the last card with 51 cards. "007" and "0010" read as 7 and 10.
        QTest::newRow("nothing: the first hundred") << QStringList {"csv"} << qint64(1) << qint64(100);
        QTest::newRow("first only: a hundred from there") << QStringList {"csv", "5"} << qint64(5) << qint64(104);
        QTest::newRow("across 32 bits") << QStringList {"csv", "2147483600"} << qint64(2147483600)
                                        << Q_INT64_C(2147483699);
        QTest::newRow("near the end: up to the last card")
            << QStringList {"csv", "9999999950"} << Q_INT64_C(9999999950) << Q_INT64_C(10000000000);
        QTest::newRow("leading zeros") << QStringList {"csv", "007", "0010"} << qint64(7) << qint64(10);
    }
    void defaultRanges()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const test::KartRun run = runKart(arguments);
        QCOMPARE(run.status, 0);
        QStringList lines = run.out.split("\r\n");
        // The cards (last - first + 1), the header and the empty part after the final "\r\n" make
        // last - first + 3. For 1 to 100 that is 102.
        QCOMPARE(lines.size(), last - first + 3);
        QVERIFY(lines[1].startsWith(QString::number(first) + u','));
        // The second-to-last part is the last card's line, since the last part is empty.
        QVERIFY(lines[lines.size() - 2].startsWith(QString::number(last) + u','));
    }

    // Progress on a terminal only: run under `script`, which gives the
    // program a terminal of its own.
    void progressOnATerminal()
    {
        // The `script` utility runs the command on a pseudo-terminal. `-q` silences its own
        // messages, `-e` returns the command's exit status, `-c` gives the command, and
        // `/dev/null` takes the typescript so nothing is written to the folder.
        const QString script = QStandardPaths::findExecutable("script");
        if (script.isEmpty())
            QSKIP("no `script` to give the program a terminal");
        QTemporaryDir folder;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // The program's path is single-quoted because `script` passes the command to a shell. The
        // environment is inherited, so it includes XDG_DATA_HOME from `init`.
        process.start(script,
            {"-qec", QStringLiteral("'%1' csv 1 4000000 -o kartlar.csv").arg(QStringLiteral(ZARNEKO_KART)),
                "/dev/null"});
        // Four million cards with a progress display may take a while, hence the two-minute limit.
        QVERIFY(process.waitForFinished(120'000));
        QCOMPARE(process.exitCode(), 0);
        // What the terminal showed comes out of `script`'s standard output, progress line
        // included.
        const QString shown = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(shown.contains(QStringLiteral("Kartlar yazılıyor [")), qPrintable(shown));
        // The percent sign comes before the number, so this is the display at completion.
        QVERIFY2(shown.contains(QStringLiteral("%100")), qPrintable(shown));
    }

    void helpAndVersion_data()
    {
        // Each command's usage starts with its own line. `-h` works as `--help`, at top level and
        // after a command. The rows also cover `printed`, which no other test runs.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList {"--help"}
                                << "Kullanım: zarneko-kart [seçenekler] komut [argümanlar…]\n";
        QTest::newRow("-h") << QStringList {"-h"} << "Kullanım: zarneko-kart [seçenekler] komut [argümanlar…]\n";
        QTest::newRow("show --help") << QStringList {"show", "--help"} << "Kullanım: zarneko-kart show numara…\n";
        QTest::newRow("check --help") << QStringList {"check", "-h"}
                                      << "Kullanım: zarneko-kart check numara (sayı… | --called liste)\n";
        QTest::newRow("csv --help") << QStringList {"csv", "--help"}
                                    << "Kullanım: zarneko-kart csv [ilk] [son] [-o dosya]\n";
        QTest::newRow("pdf --help") << QStringList {"pdf", "--help"}
                                    << "Kullanım: zarneko-kart pdf --sheets sayı [--from-card numara | --next] "
                                       "[--again] [--picture dosya] -o dosya\n";
        QTest::newRow("print --help") << QStringList {"print", "--help"}
                                      << "Kullanım: zarneko-kart print --sheets sayı [--from-card numara | --next] "
                                         "[--again] [--picture dosya] [--printer ad] [--copies sayı]\n";
        QTest::newRow("printed --help") << QStringList {"printed", "--help"}
                                        << "Kullanım: zarneko-kart printed [--next]\n";
        QTest::newRow("--version") << QStringList {"--version"} << "zarneko-kart 1.0\n";
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        // Help and version go to standard output with status 0 and nothing on standard error.
        const test::KartRun run = runKart(arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
        // Qt's own words come in Turkish too.
        if (run.out.startsWith(u"Kullanım"))
            QVERIFY(run.out.contains(QStringLiteral("Seçenekler:")));
    }

private:
    // Holds the broken bitmap for the whole run of the test object.
    QTemporaryDir m_pictures;
    // Optional so that `init` can replace it with a fresh folder for each test function.
    std::optional<QTemporaryDir> m_data;
    // Absolute path of the broken bitmap, filled in by `initTestCase`.
    QString m_brokenPicture;
};

// Builds a `main` with a `QCoreApplication` and no GUI. The `.moc` include is needed because the
// `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_GUILESS_MAIN(TestZarnekoKart)
#include "tst_zarneko_kart.moc"
