// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page's address as a QR code: drawn by the window, read back
// by a real reader (zbarimg from Debian's zbar-tools) as a phone would.
#include "caller/qr_code.h"
#include "caller/qr_code_view.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zarneko;

class TestQrCode : public QObject
{
    Q_OBJECT

private slots:
    void readBack_data();
    void readBack();
    void quietZoneAndWholePixels();
    void tooSmallOrEmpty();
};

void TestQrCode::readBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::newRow("IPv4 address") << "http://192.168.1.5:8090" << 200;
    QTest::newRow("IPv6 address") << "http://[fe80::1c2d:3e4f:5a6b:7c8d]:8090" << 200;
    QTest::newRow("highest port") << "http://10.0.0.2:65535" << 200;
    QTest::newRow("projector size") << "http://192.168.100.200:8090" << 1000;
}

// Drawn at the window's size, the code reads back as the address.
void TestQrCode::readBack()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    QVERIFY2(!reader.isEmpty(), "zbarimg (Debian zbar-tools) is not installed");

    QrCodeView view;
    view.setText(text);
    view.resize(side, side);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    QVERIFY(view.grab().save(file));

    QProcess zbar;
    zbar.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    QVERIFY(zbar.waitForFinished(30'000));
    QCOMPARE(zbar.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), text);
}

// Four modules of white around the code, every module the same whole
// number of pixels, the code in the middle of the widget.
void TestQrCode::quietZoneAndWholePixels()
{
    const QrCode code = QrCode::encode(QStringLiteral("http://192.168.1.5:8090"));
    QCOMPARE(code.size(), 25); // version 2
    QrCodeView view;
    view.setText(QStringLiteral("http://192.168.1.5:8090"));
    view.resize(340, 300);
    const QImage image = view.grab().toImage();
    const int module = 300 / (25 + 8);
    const QPoint origin((340 - 33 * module) / 2, (300 - 33 * module) / 2);
    for (int y = 0; y < 33; ++y) {
        for (int x = 0; x < 33; ++x) {
            const bool inCode = x >= 4 && x < 29 && y >= 4 && y < 29;
            const bool dark = inCode && code.isDark(x - 4, y - 4);
            // Both corners of the module: one colour across it.
            for (const QPoint corner : {QPoint(0, 0), QPoint(module - 1, module - 1)}) {
                const QRgb pixel = image.pixel(origin + QPoint(x * module, y * module) + corner);
                QCOMPARE(qGray(pixel) < 128, dark);
            }
        }
    }
}

// Room for less than a pixel a module, or no text: nothing is drawn.
void TestQrCode::tooSmallOrEmpty()
{
    QrCodeView view;
    QCOMPARE(view.sizeHint(), QSize(0, 0));
    view.setText(QStringLiteral("http://192.168.1.5:8090"));
    QCOMPARE(view.sizeHint(), QSize(99, 99));
    view.resize(20, 20);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // without its background
    QCOMPARE(image.pixel(10, 10), QColor(Qt::red).rgb());
    view.setText(QString());
    QCOMPARE(view.sizeHint(), QSize(0, 0));
}

QTEST_MAIN(TestQrCode)
#include "tst_qr_code.moc"
