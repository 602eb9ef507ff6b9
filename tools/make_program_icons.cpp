// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
//
// Draws the icons of the two window programs at every size of the desktop's
// icon theme and writes them as PNG files:
//   make_program_icons <folder>   writes <folder>/<n>x<n>/apps/<icon>.png
// The result is checked in under share/icons/hicolor.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cstdio>

namespace {

constexpr std::array kSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Colours of the printed card, so the icon looks like what the program makes.
const QColor kRed(220, 0, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kYellow(255, 220, 0);
const QColor kGridBlue(64, 0, 255);
const QColor kGrey(192, 192, 192);
const QColor kCream(255, 248, 225);
const QColor kGold(212, 160, 23);

// Icons are drawn on a 256 x 256 canvas; small sizes leave out what would
// only blur.
bool showsDigits(int size)
{
    return size >= 64;
}

QFont digitFont(double pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(pixelSize));
    return font;
}

// The balloon's string hangs behind the card, so it is drawn first.
void drawBalloonString(QPainter &painter, const QPointF &centre, double radius)
{
    painter.setPen(QPen(QColor(170, 170, 170), radius / 6));
    painter.drawLine(centre + QPointF(0, radius * 1.1), centre + QPointF(-radius * 0.3, radius * 2.4));
}

void drawBalloon(QPainter &painter, const QPointF &centre, double radius)
{
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, QColor(255, 90, 90));
    shade.setColorAt(0.5, kRed);
    shade.setColorAt(1, kDarkRed);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius * 0.9, radius * 1.1);
}

// The card maker: a lotto card with its red and yellow frame, grey number
// cells and blue blanks, and a balloon from the card picture.
void drawCardMaker(QPainter &painter, int size)
{
    const QPointF balloon(214, 38);
    drawBalloonString(painter, balloon, 30);

    const QRectF card(12, 52, 232, 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(card.translated(4, 6), 18, 18);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(kRed, 10));
    painter.drawRoundedRect(card, 18, 18);
    painter.setPen(QPen(kYellow, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(10, 10, -10, -10), 10, 10);

    // Five columns of three rows; grey cells carry numbers, blue ones stay blank.
    static const char *const kRows[3] = {"GBGBG", "BGBGB", "GBGBG"};
    static const char *const kNumbers[3][5]
        = {{"4", "", "37", "", "81"}, {"", "19", "", "62", ""}, {"7", "", "45", "", "90"}};
    const QRectF grid = card.adjusted(20, 20, -20, -20);
    const double cellWidth = grid.width() / 5;
    const double cellHeight = grid.height() / 3;
    painter.setFont(digitFont(cellHeight * 0.55));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const QRectF cell(grid.left() + column * cellWidth, grid.top() + row * cellHeight, cellWidth, cellHeight);
            const QRectF inner = cell.adjusted(2.5, 2.5, -2.5, -2.5);
            const bool number = kRows[row][column] == 'G';
            painter.fillRect(inner, number ? kGrey : kGridBlue);
            if (number && showsDigits(size)) {
                painter.setPen(Qt::black);
                painter.drawText(inner, Qt::AlignCenter, QString::fromLatin1(kNumbers[row][column]));
            }
        }

    drawBalloon(painter, balloon, 30);
}

// The caller: a drawn lotto piece, a red disc with its number on a cream face
// and a gold ring around it.
void drawCaller(QPainter &painter, int size)
{
    const QPointF centre(128, 128);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(centre + QPointF(5, 8), 116, 116);

    QRadialGradient body(centre - QPointF(40, 40), 180);
    body.setColorAt(0, QColor(255, 80, 80));
    body.setColorAt(0.55, kRed);
    body.setColorAt(1, kDarkRed);
    painter.setBrush(body);
    painter.drawEllipse(centre, 116, 116);

    painter.setBrush(kCream);
    painter.setPen(QPen(kGold, size >= 32 ? 10 : 16));
    painter.drawEllipse(centre, 74, 74);

    painter.setPen(kDarkRed);
    painter.setFont(digitFont(size >= 32 ? 84 : 110));
    painter.drawText(QRectF(centre.x() - 74, centre.y() - 74, 148, 148), Qt::AlignCenter,
        size >= 32 ? QStringLiteral("90") : QStringLiteral("9"));
}

struct Icon
{
    const char *name;
    void (*draw)(QPainter &, int);
};

constexpr std::array kIcons = {
    Icon {"io.github.zarneko.Zarneko", drawCardMaker},
    Icon {"io.github.zarneko.ZarnekoCekilis", drawCaller},
};

QImage render(const Icon &icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / 256.0, size / 256.0);
    icon.draw(painter, size);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts need the application object
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_program_icons <folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(root.filePath(folder)));
            return 1;
        }
        for (const Icon &icon : kIcons) {
            const QString path = root.filePath(folder + QStringLiteral("/%1.png").arg(QLatin1String(icon.name)));
            if (!render(icon, size).save(path, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
