// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The window's font files handed to the font configuration before the
// application object exists: Qt's font database lists them as if installed,
// and they are not read a second time.
#include "sheet/font_substitutes.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace zarneko;

class TestFontsBeforeApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void designedFontsAreShown_data();
    void designedFontsAreShown();
    void filesReadOnce();
    void standInsOnlyForMissingFamilies();
};

void TestFontsBeforeApplication::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
        QSKIP("Debian's fonts-wine is not installed");
    registerFontSubstitutes();
}

void TestFontsBeforeApplication::designedFontsAreShown_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window") << "MS Sans Serif" << 11 << false;
    QTest::newRow("number cell") << "MS Sans Serif" << 24 << true;
    QTest::newRow("card-number cell") << "Tahoma" << 21 << true;
    QTest::newRow("Tahoma") << "Tahoma" << 11 << false;
}

void TestFontsBeforeApplication::designedFontsAreShown()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QCOMPARE(QFontInfo(font).family(), family);
}

void TestFontsBeforeApplication::filesReadOnce()
{
    // Listed from the font configuration, not added as Qt's own
    // application fonts on top.
    QVERIFY(QFontDatabase::applicationFontFamilies(0).isEmpty());
    QCOMPARE(QFontDatabase::families().count(QStringLiteral("Tahoma")), 1);
    QCOMPARE(QFontDatabase::families().count(QStringLiteral("MS Sans Serif")), 1);
}

void TestFontsBeforeApplication::standInsOnlyForMissingFamilies()
{
    // The designed families are there: nothing stands in for them, so Qt
    // looks up fonts for missing letters only when a letter is missing.
    QVERIFY(QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty());
    QVERIFY(QFont::substitutes(QStringLiteral("Tahoma")).isEmpty());
    // A family the machine lacks still maps to its metric-compatible font.
    if (QFontDatabase::families().contains(QStringLiteral("Arial")))
        QSKIP("This machine has Arial");
    const QStringList arial = QFont::substitutes(QStringLiteral("Arial"));
    QCOMPARE(arial.size(), 1);
    QCOMPARE(arial.front().compare(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive), 0);
}

int main(int argc, char *argv[])
{
    addFontFilesBeforeApplication();
    QGuiApplication application(argc, argv);
    TestFontsBeforeApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fonts_before_application.moc"
