// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "card/count_conversion.h"

#include <QTest>

using namespace zarneko;

class TestCountConversion : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        const auto ok = [](const char *name, const char *text, int value) {
            QTest::newRow(name) << QByteArray(text) << true << value;
        };
        const auto bad
            = [](const char *name, const char *text) { QTest::newRow(name) << QByteArray(text) << false << 0; };
        ok("plain", "100", 100);
        ok("leading spaces", "   8", 8);
        ok("plus sign", "+8", 8);
        ok("minus sign", "-3", -3);
        ok("minus zero", "-0", 0);
        ok("leading zeros", "0000000000000000000012", 12);
        ok("largest", "2147483647", 2147483647);
        ok("smallest", "-2147483648", INT32_MIN);
        ok("dollar hex", "$10", 16);
        ok("x hex", "x10", 16);
        ok("X hex", "X1f", 31);
        ok("0x hex", "0x10", 16);
        ok("0X hex", "0XfF", 255);
        ok("eight F digits are -1", "$FFFFFFFF", -1);
        ok("hex top bit", "$80000000", INT32_MIN);
        ok("hex leading zeros do not count", "$000000000000001", 1);
        ok("space then hex", " $10", 16);
        bad("empty", "");
        bad("spaces only", "   ");
        bad("trailing space", "8 ");
        bad("lone minus", "-");
        bad("lone plus", "+");
        bad("sign before hex", "-$10");
        bad("plus before hex", "+0x10");
        bad("dollar alone", "$");
        bad("0x alone", "0x");
        bad("nine significant hex digits", "$100000000");
        bad("one past the largest", "2147483648");
        bad("one below the smallest", "-2147483649");
        bad("far too large", "99999999999999999999");
        bad("letters", "abc");
        bad("digits then letter", "12a");
        bad("decimal point", "1.5");
        bad("tab before", "\t8");
        bad("space after sign", "- 8");
        bad("hex digit in decimal", "1f");
        bad("the access code this build opens with", ZARNEKO_CONFIGURED_ACCESS_CODE);
        bad("non-ASCII digit", "\xd9\xa3"); // ARABIC-INDIC DIGIT THREE
    }
    void conversion()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const auto parsed = parseCount(std::string_view(text.constData(), std::size_t(text.size())));
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void failureMessageQuotesTheText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("empty field") << QByteArray("") << QByteArray("'' is not a valid integer value");
        QTest::newRow("trailing space") << QByteArray("8 ") << QByteArray("'8 ' is not a valid integer value");
        QTest::newRow("Turkish letters kept as typed")
            << QByteArray("Başlat") << QByteArray("'Başlat' is not a valid integer value");
    }
    void failureMessageQuotesTheText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, message);
        try {
            countFromText(text.toStdString());
            QFAIL("no failure");
        } catch (const ProgramError &error) {
            QCOMPARE(QByteArray(error.what()), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestCountConversion)
#include "tst_count_conversion.moc"
