// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Where the access code comes from and what it accepts.
#include "ui/access_code.h"

#include <QTest>

using namespace zarneko;

class TestAccessCode : public QObject
{
    Q_OBJECT

private slots:
    void source_data();
    void source();
    void matching_data();
    void matching();
};

void TestAccessCode::source_data()
{
    QTest::addColumn<bool>("variableSet");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("opensWith"); // "<none>": nothing opens
    QTest::addColumn<QStringList>("staysClosedWith");

    // The code this build was configured with, as CMake gives it to the test.
    const QString built = QString::fromUtf8(ZARNEKO_CONFIGURED_ACCESS_CODE);
    const auto nearMisses = [](const QString &code) {
        QString otherCase = code;
        for (QChar &c : otherCase)
            c = c.isUpper() ? c.toLower() : c.toUpper();
        return QStringList {otherCase, code + ' ', ' ' + code, code.chopped(1), code + code.right(1), QString()};
    };
    QTest::newRow("built-in code") << false << QString() << built << nearMisses(built);
    QTest::newRow("environment overrides it") << true << "Kod2026"
                                              << "Kod2026" << (nearMisses("Kod2026") << built);
    QTest::newRow("empty environment: nothing opens") << true << ""
                                                      << "<none>" << QStringList {QString(), built};
}

// The code the program takes at start-up: the build's, unless the
// environment gives one. Only the whole text in the same case opens.
void TestAccessCode::source()
{
    QFETCH(bool, variableSet);
    QFETCH(QString, variable);
    QFETCH(QString, opensWith);
    QFETCH(QStringList, staysClosedWith);

    QVERIFY(!opensWith.isEmpty());
    if (variableSet)
        qputenv("ZARNEKO_ACCESS_CODE", variable.toUtf8());
    else
        qunsetenv("ZARNEKO_ACCESS_CODE");
    const AccessCode code = AccessCode::fromBuildAndEnvironment();
    if (opensWith != QLatin1String("<none>"))
        QVERIFY(code.opensWith(opensWith));
    for (const QString &text : staysClosedWith)
        QVERIFY2(!code.opensWith(text), qPrintable('"' + text + '"'));
}

void TestAccessCode::matching_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");

    QTest::newRow("same text") << "Kod2026" << true;
    QTest::newRow("other case") << "KOD2026" << false;
    QTest::newRow("leading space") << " Kod2026" << false;
    QTest::newRow("trailing space") << "Kod2026 " << false;
    QTest::newRow("inside a longer text") << "xKod2026" << false;
    QTest::newRow("shorter") << "Kod202" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAccessCode::matching()
{
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QCOMPARE(AccessCode(QStringLiteral("Kod2026")).opensWith(text), opens);
}

QTEST_GUILESS_MAIN(TestAccessCode)
#include "tst_access_code.moc"
