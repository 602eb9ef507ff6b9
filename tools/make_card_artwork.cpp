// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Draws the card picture printed behind every card and writes it as an
// uncompressed 24-bit bitmap: make_card_artwork <output.bmp>
// The result is checked in as src/sheet/card_artwork.bmp.

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 229;

const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);
const QColor kGridBlue(64, 0, 255);
const QColor kPureBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kBlack(0, 0, 0);

// Which cells carry numbers (G) and which stay blank (B), top row first.
constexpr const char *kCellColours[3] = {"GBGBGBGBG", "BGBGBGBGG", "GBGBGBGBG"};

void fill(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            image.setPixelColor(x, y, colour);
}

// An outline one pixel wide, inclusive corners.
void ring(QImage &image, int x0, int y0, int x1, int y1, const QColor &colour)
{
    fill(image, x0, y0, x1, y0, colour);
    fill(image, x0, y1, x1, y1, colour);
    fill(image, x0, y0, x0, y1, colour);
    fill(image, x1, y0, x1, y1, colour);
}

void drawGrid(QImage &image)
{
    // From outside in: red, two yellow, two blue, one white.
    ring(image, 26, 30, 484, 188, kRed);
    ring(image, 27, 31, 483, 187, kYellow);
    ring(image, 28, 32, 482, 186, kYellow);
    ring(image, 29, 33, 481, 185, kGridBlue);
    ring(image, 30, 34, 480, 184, kGridBlue);
    ring(image, 31, 35, 479, 183, kWhite);
    // A touch of pure blue in the lower right inner border.
    fill(image, 481, 110, 481, 185, kPureBlue);

    // Blue lines between the cells, each with a white line on either side.
    fill(image, 32, 36, 478, 182, kWhite);
    for (int k = 1; k < 9; ++k)
        fill(image, 30 + 50 * k, 36, 30 + 50 * k, 182, kGridBlue);
    for (int r = 1; r < 3; ++r)
        fill(image, 32, 34 + 50 * r, 478, 34 + 50 * r, kGridBlue);

    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 9; ++k) {
            const int x = 32 + 50 * k;
            const int y = 36 + 50 * r;
            fill(image, x, y, x + 46, y + 46, kCellColours[r][k] == 'G' ? kGrey : kGridBlue);
        }
}

// A red balloon in the box from (x, y), 14 x 16 pixels, with a highlight,
// shading and a dotted string below.
void drawBalloon(QImage &image, int x, int y)
{
    const double cx = x + 6.5;
    const double cy = y + 7.0;
    for (int py = y; py < y + 15; ++py)
        for (int px = x; px < x + 14; ++px) {
            const double dx = (px - cx) / 7.0;
            const double dy = (py - cy) / 7.5;
            if (dx * dx + dy * dy > 1.0)
                continue;
            const bool shaded = dx + dy > 0.75;
            image.setPixelColor(px, py, shaded ? kDarkRed : kRed);
        }
    fill(image, x + 3, y + 3, x + 4, y + 4, kWhite);
    fill(image, x + 6, y + 15, x + 7, y + 15, kDarkRed); // the knot
    for (int py = y + 17; py < y + 27 && py < kHeight; py += 2)
        image.setPixelColor(x + 7, py, kGrey);
}

QFont sharpFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Only the picture's own colours: no grey edges from smoothing.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void drawText(QImage &image, const QRect &box, const QFont &font, const QColor &colour, int flags, const QString &text)
{
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, flags | Qt::AlignVCenter, text);
}

void drawWords(QImage &image)
{
    const QFont header = sharpFont(11, false);
    // The issuer's advertisement: shop name, telephone, address.
    drawText(image, QRect(27, 16, 71, 12), header, kBlack, Qt::AlignLeft, QStringLiteral("Pergel Kitap"));
    drawText(image, QRect(167, 16, 47, 12), header, kBlack, Qt::AlignLeft, QStringLiteral("555 01 23"));
    drawText(image, QRect(247, 16, 237, 12), header, kBlack, Qt::AlignRight,
        QStringLiteral("Çınar Sok. No: 7  Kavaklıdere / Ankara"));

    // The New Year greeting, letters spread to span x 108 to 376.
    QFont greeting = sharpFont(13, true);
    const QString words = QStringLiteral("MUTLU YILLAR DİLERİZ");
    const int natural = QFontMetrics(greeting).horizontalAdvance(words);
    greeting.setLetterSpacing(QFont::AbsoluteSpacing, double(268 - natural) / (words.size() - 1));
    drawText(image, QRect(108, 195, 269, 14), greeting, kPureBlue, Qt::AlignHCenter, words);

    drawText(image, QRect(441, 189, 44, 10), sharpFont(9, true), kGrey, Qt::AlignRight, QStringLiteral("Tarvelo"));
}

void put16(QByteArray &out, std::uint16_t v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray &out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

// An uncompressed 24-bit bitmap, bottom row first, 96 pixels per inch.
QByteArray toBitmapFile(const QImage &image)
{
    const std::uint32_t rowBytes = (std::uint32_t(image.width()) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * std::uint32_t(image.height());
    QByteArray out;
    out.append("BM");
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, std::uint32_t(image.width()));
    put32(out, std::uint32_t(image.height()));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 3780);
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p)));
        }
        row.append(QByteArray(int(rowBytes) - row.size(), '\0'));
        out.append(row);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts need the application object
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card_artwork <output.bmp>\n");
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWhite);
    drawGrid(image);
    drawWords(image);
    for (const QPoint &at : {QPoint(7, 5), QPoint(497, 32), QPoint(6, 124), QPoint(88, 197), QPoint(387, 192)})
        drawBalloon(image, at.x(), at.y());

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(toBitmapFile(image)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
