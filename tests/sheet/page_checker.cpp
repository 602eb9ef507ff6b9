// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "page_checker.h"

#include "card/draw_card.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_template.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace zarneko::test {

namespace {

constexpr double kMmPerInch = 25.4;
// The silver of the frame borders and of the number cells.
const QColor kGrey(192, 192, 192);
const QColor kCellBlue(64, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

// Where the sheet's elements lie on paper, in millimetres from its corner.
constexpr double kPictureLeft = 36.46;
constexpr double kFrameRight = 172.46;
// The tops lie about 71.97 mm apart, the slot pitch kSlotOffset gives in tenths.
constexpr double kPictureTops[] = {11.59, 83.55, 155.52, 227.49};
constexpr double kFrameHeights[] = {61.38, 61.38, 61.38, 60.85};
constexpr double kSeparatorYs[] = {80.11, 150.23, 222.99};
constexpr double kSeparatorRight = 201.03;
// One picture pixel at 96 dpi: 25.4 / 96 ≈ 0.2646 mm.
constexpr double kPicturePixel = kMmPerInch / 96.0;
// The picture's height on paper: 229 pixels ≈ 60.59 mm.
constexpr double kPictureHeight = 229 * kPicturePixel;

// Slot 1's labels as the sheet is designed: Left and Top in tenths of a
// millimetre from the band's corner. The other slots repeat them, each
// 719.666666666667 tenths lower; the band starts at the 100-tenth margins.
struct DescribedLabel
{
    const char *name;
    double left;
    double top;
};
// Sixteen labels per slot: fifteen numbers and the card number KNo.
constexpr DescribedLabel kSlot1Labels[] = {
    {"Ka1", 365.125, 127},
    {"Ka2", 635, 127},
    {"Ka3", 889, 127},
    {"Ka4", 1158.875, 127},
    {"Ka5", 1418.16666666667, 127},
    {"Kb1", 497.416666666667, 264.583333333333},
    {"Kb2", 762, 264.583333333333},
    {"Kb3", 1021.29166666667, 264.583333333333},
    {"Kb4", 1291.16666666667, 259.291666666667},
    {"Kb5", 1418.16666666667, 259.291666666667},
    {"Kc1", 365.125, 391.583333333333},
    {"Kc2", 629.708333333333, 391.583333333333},
    {"Kc3", 894.291666666667, 391.583333333333},
    {"Kc4", 1164.16666666667, 391.583333333333},
    {"Kc5", 1428.75, 391.583333333333},
    {"KNo", 354.541666666667, 264.583333333333},
};
// 719.67 tenths ≈ 71.97 mm between the same label in neighbouring slots.
constexpr double kSlotOffset = 719.666666666667;
constexpr double kMargin = 100;
// Every label box is about 8.47 mm tall; number boxes are 9.525 mm wide and the card number's
// 11.11 mm.
constexpr double kLabelHeight = 84.6666666666667;
constexpr double kNumberLabelWidth = 95.25;
constexpr double kCardNumberLabelWidth = 111.125;

QString mm(double v)
{
    return QString::number(v, 'f', 2) + QStringLiteral(" mm");
}

// The ink of one colour inside a box: its bounds in millimetres.
struct Ink
{
    int count = 0;
    // Left empty when nothing matches; count is then 0.
    QRectF bounds;
};

// Converts the millimetre box to pixels, rounds it outward, clips it to the page, then takes the
// bounding box of every pixel within tolerance of the colour. At 300 dpi one pixel is 25.4 / 300 ≈
// 0.085 mm; the +1 makes a single matching pixel one pixel wide.
Ink findInk(const PageProbe &probe, const QRectF &mmBox, const QColor &colour, int tolerance)
{
    const QRect px = probe.pixelRect(mmBox).toAlignedRect() & probe.image().rect();
    Ink ink;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (near(probe.image().pixelColor(x, y), colour, tolerance)) {
                ++ink.count;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (ink.count) {
        const double f = kMmPerInch / probe.dpi();
        ink.bounds = QRectF(x0 * f, y0 * f, (x1 + 1 - x0) * f, (y1 + 1 - y0) * f);
    }
    return ink;
}

// Counts pixels more than 30 away from white in any channel inside the box.
int countNotWhite(const PageProbe &probe, const QRectF &mmBox)
{
    const QRect px = probe.pixelRect(mmBox).toAlignedRect() & probe.image().rect();
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            count += near(probe.image().pixelColor(x, y), Qt::white, 30) ? 0 : 1;
    return count;
}

void checkFrames(const PageProbe &p, QStringList &failures)
{
    for (int slot = 1; slot <= 4; ++slot) {
        const double top = kPictureTops[slot - 1];
        const double bottom = top + kFrameHeights[slot - 1];
        const QString where = QStringLiteral("slot %1: ").arg(slot);
        // The silver border just inside the frame's edges, white just outside.
        const double midY = top + 40;
        const double midX = 100;
        const struct
        {
            const char *what;
            QPointF inside, outside;
        } edges[] = {
            {"left", {kPictureLeft + 0.15, midY}, {kPictureLeft - 0.25, midY}},
            {"right", {kFrameRight - 0.15, midY}, {kFrameRight + 0.25, midY}},
            {"top", {midX, top + 0.15}, {midX, top - 0.25}},
            {"bottom", {midX, bottom - 0.15}, {midX, bottom + 0.25}},
        };
        // Each edge is checked 0.15 mm inside for silver and 0.25 mm outside for white.
        for (const auto &e : edges) {
            if (!near(p.at(e.inside), kGrey))
                failures << where + QStringLiteral("no silver border at the %1 edge").arg(QLatin1String(e.what));
            if (!near(p.at(e.outside), Qt::white))
                failures << where + QStringLiteral("not white outside the %1 edge").arg(QLatin1String(e.what));
        }
        // Picture pixels land at their natural size from the frame's corner:
        // a cell's upper-left inside corner, away from the digits.
        const auto cell = [&](int row, int column) {
            // The grid starts 32 pixels right and 36 down from the frame corner, cells 50 pixels
            // apart, probed 3.5 pixels in: cell(1, 1) is at 36.46 + 35.5 × 0.2646 ≈ 45.85 mm
            // across.
            return QPointF(kPictureLeft + (32 + 50 * (column - 1) + 3.5) * kPicturePixel,
                top + (36 + 50 * (row - 1) + 3.5) * kPicturePixel);
        };
        if (!near(p.at(cell(1, 1)), kGrey) || !near(p.at(cell(2, 9)), kGrey))
            failures << where + QStringLiteral("grey number cells not in place");
        if (!near(p.at(cell(2, 1)), kCellBlue) || !near(p.at(cell(1, 2)), kCellBlue))
            failures << where + QStringLiteral("blue cells not in place");
        // The grid's red outer border at picture column 26 and row 30.
        // Viewers smooth a scaled picture, so the one-pixel line may blend
        // with its yellow neighbour: look for red-to-orange, not yellow.
        const double borderX = kPictureLeft + 26.5 * kPicturePixel;
        // Tolerance 100 around (255, 100, 0) accepts green up to 200, so red and orange match but
        // yellow, with green at 255, does not.
        if (!findInk(p, QRectF(borderX - 0.25, midY, 0.5, 0.1), QColor(255, 100, 0), 100).count)
            failures << where + QStringLiteral("the grid border is not at picture column 26");
        // Below the picture, inside the frame border: white. Slot 4's frame
        // is a pixel shorter, so there its border meets the picture.
        if (slot < 4 && !near(p.at({midX, top + kPictureHeight + 0.2}), Qt::white))
            failures << where + QStringLiteral("no white strip below the picture");
    }
}

void checkLabels(const PageProbe &p, const QHash<QString, QString> &captions, QStringList &failures)
{
    for (const LabelBox &label : sheetLabels()) {
        const QString &name = label.name;
        const QRectF &mmBox = label.mm;
        const bool cardNumber = label.cardNumber;
        // The card number is yellow on blue; every other number is black on grey.
        const QColor digit = cardNumber ? kYellow : kBlack;
        const QColor under = cardNumber ? kCellBlue : kGrey;
        // Two-digit numbers may reach a little past their box; the card number's
        // box is wide enough, and the grid's yellow border lies close to it.
        const double reach = cardNumber ? 0 : 1.5;
        const Ink ink = findInk(p, mmBox.adjusted(-reach, 0, reach, 0), digit, cardNumber ? 90 : 110);
        // Without digits the position and width checks have nothing to measure, so this label
        // stops here.
        if (!ink.count) {
            failures << name + QStringLiteral(": no digits");
            continue;
        }
        // The cell colour is sought in the unwidened box, with a tight tolerance.
        if (!findInk(p, mmBox, under, 30).count)
            failures << name + QStringLiteral(": digits not on a %1 cell").arg(cardNumber ? "blue" : "grey");
        // Centred on the box, top-aligned, and as wide as its digits.
        if (std::abs(ink.bounds.center().x() - mmBox.center().x()) > 0.7)
            failures << name
                    + QStringLiteral(": digits centred at %1, box centre %2")
                          .arg(mm(ink.bounds.center().x()), mm(mmBox.center().x()));
        // The ink may start up to 2.5 mm below the box top, never above it.
        if (ink.bounds.top() < mmBox.top() || ink.bounds.top() > mmBox.top() + 2.5)
            failures << name
                    + QStringLiteral(": digits start at %1, box top %2").arg(mm(ink.bounds.top()), mm(mmBox.top()));
        // A name missing from captions counts as zero digits.
        const qsizetype digits = captions.value(name).size();
        // A bold digit at these sizes advances about 3.6 mm; its ink is
        // narrower, down to 1.5 mm for a "1".
        const double expected = double(digits) * 3.6;
        if (ink.bounds.width() > expected + 0.3 || ink.bounds.width() < expected - 2.3)
            failures << name + QStringLiteral(": %1 digits are %2 wide").arg(digits).arg(mm(ink.bounds.width()));
    }
}

void checkSeparators(const PageProbe &p, QStringList &failures)
{
    for (double y : kSeparatorYs) {
        const QString where = QStringLiteral("separator at %1: ").arg(mm(y));
        // Dotted: both ink and gaps along its length.
        const Ink line = findInk(p, QRectF(10.0, y - 0.3, kSeparatorRight - 10.0, 0.6), kBlack, 110);
        // The strip's length in pixels: 191.03 mm at 300 dpi is about 2256.
        const double lineDots = (kSeparatorRight - 10.0) / kMmPerInch * p.dpi();
        if (!line.count) {
            failures << where + QStringLiteral("missing");
            continue;
        }
        // Ink count divided by the ink's height in pixels gives inked pixels per row; a dotted
        // line must ink between 20% and 80% of the length.
        const double rowsInk = line.count / (line.bounds.height() / kMmPerInch * p.dpi());
        if (rowsInk < 0.2 * lineDots || rowsInk > 0.8 * lineDots)
            failures << where + QStringLiteral("not dotted (%1 of %2 dots inked)").arg(rowsInk).arg(lineDots);
        if (std::abs(line.bounds.center().y() - y) > 0.25)
            failures << where + QStringLiteral("lies at %1").arg(mm(line.bounds.center().y()));
        // The line must start by 10.6 mm and reach at least 200.43 mm.
        if (line.bounds.left() > 10.6 || line.bounds.right() < kSeparatorRight - 0.6)
            failures << where
                    + QStringLiteral("runs from %1 to %2").arg(mm(line.bounds.left()), mm(line.bounds.right()));
        // A 5 mm box starting 0.3 mm past the right end must hold no black.
        if (findInk(p, QRectF(kSeparatorRight + 0.3, y - 1, 5, 2), kBlack, 110).count)
            failures << where + QStringLiteral("runs past %1").arg(mm(kSeparatorRight));
    }
}

} // namespace

// RGB32 gives every page the same pixel format for pixelColor.
PageProbe::PageProbe(QImage page, double dpi)
    : m_image(std::move(page).convertToFormat(QImage::Format_RGB32))
    , m_dpi(dpi)
{ }

// Floors millimetres to a pixel; a point off the page gives an invalid colour, which near never
// matches.
QColor PageProbe::at(QPointF mm) const
{
    const QPoint px(int(std::floor(mm.x() / kMmPerInch * m_dpi)), int(std::floor(mm.y() / kMmPerInch * m_dpi)));
    return m_image.rect().contains(px) ? m_image.pixelColor(px) : QColor();
}

QRectF PageProbe::pixelRect(const QRectF &mm) const
{
    const double f = m_dpi / kMmPerInch;
    return QRectF(mm.left() * f, mm.top() * f, mm.width() * f, mm.height() * f);
}

// Every channel must lie within tolerance; an invalid colour is never near anything.
bool near(const QColor &c, const QColor &expected, int tolerance)
{
    return c.isValid() && std::abs(c.red() - expected.red()) <= tolerance
        && std::abs(c.green() - expected.green()) <= tolerance && std::abs(c.blue() - expected.blue()) <= tolerance;
}

const std::vector<LabelBox> &sheetLabels()
{
    // Built once and kept: four slots of sixteen labels, 64 in all, in slot order.
    static const std::vector<LabelBox> labels = [] {
        std::vector<LabelBox> all;
        for (int slot = 1; slot <= 4; ++slot) {
            for (const DescribedLabel &label : kSlot1Labels) {
                // Slots 2 to 4 put their digit 1 to 3 after the row letter:
                // "Ka1" becomes "Ka11", "Ka21", "Ka31"; "KNo" becomes "KNo1".
                QString name = QString::fromLatin1(label.name);
                if (slot > 1)
                    name.insert(name.startsWith(QLatin1String("KNo")) ? 3 : 2, QChar(u'0' + (slot - 1)));
                const bool cardNumber = name.startsWith(QLatin1String("KNo"));
                // Ka1 in slot 1 is at 100 + 365.125 = 465.125 tenths across and 227 down, that is
                // 46.51 mm by 22.7 mm; in slot 2 it is 227 + 719.67 ≈ 946.67 tenths, 94.67 mm
                // down.
                const QRectF tenths(kMargin + label.left, kMargin + label.top + (slot - 1) * kSlotOffset,
                    cardNumber ? kCardNumberLabelWidth : kNumberLabelWidth, kLabelHeight);
                all.push_back(
                    {name, QRectF(tenths.left() / 10, tenths.top() / 10, tenths.width() / 10, tenths.height() / 10),
                        cardNumber});
            }
        }
        return all;
    }();
    return labels;
}

LabelBox sheetLabel(const QString &name)
{
    for (const LabelBox &label : sheetLabels())
        if (label.name == name)
            return label;
    // An unknown name gives a default LabelBox.
    return {};
}

QStringList checkSheetPage(const QImage &page, double dpi, const QHash<QString, QString> &captions)
{
    QStringList failures;
    const PageProbe probe(page, dpi);
    // A4 at the given dpi; at 300 dpi about 2480 × 3508 dots, with 2 dots of slack.
    const QSizeF a4(210.0 / kMmPerInch * dpi, 297.0 / kMmPerInch * dpi);
    if (std::abs(page.width() - a4.width()) > 2 || std::abs(page.height() - a4.height()) > 2)
        failures << QStringLiteral("the page is %1 x %2 dots, not A4").arg(page.width()).arg(page.height());
    // Nothing above the top margin: the band starts at 10.0 mm.
    if (countNotWhite(probe, QRectF(0, 0, 210, 9.8)))
        failures << QStringLiteral("something is printed above the top margin");
    // Each check appends its failures, so one call reports every problem on the page.
    checkFrames(probe, failures);
    checkLabels(probe, captions, failures);
    checkSeparators(probe, failures);
    return failures;
}

QHash<QString, QString> knownSetCaptions()
{
    // Slot 1 is the first card of a fresh run; the others vary it.
    static const char *const numbers[15]
        = {"2", "24", "46", "64", "83", "13", "36", "54", "76", "82", "5", "25", "40", "62", "84"};
    QHash<QString, QString> captions;
    for (int slot = 1; slot <= 4; ++slot) {
        // Slot s adds s − 1 to each number: "24" becomes "26" in slot 3.
        for (int i = 0; i < 15; ++i)
            captions.insert(
                toQString(labelName(slot, i)), QString::number(QString::fromLatin1(numbers[i]).toInt() + slot - 1));
        // Index 15 gets the slot number itself.
        captions.insert(toQString(labelName(slot, 15)), QString::number(slot));
    }
    return captions;
}

QHash<QString, QString> setCaptions(const CardSet &set)
{
    // The captions of the page made for this set with default options.
    return sheetPageOfSet(set, {}).captions;
}

std::vector<CardSet> startUpSets(int count)
{
    // A fresh random source, numbering cards 1, 2, 3 … straight across every set.
    CardRandom random;
    std::vector<CardSet> sets(static_cast<std::size_t>(count));
    int number = 0;
    for (CardSet &set : sets)
        for (int slot = 1; slot <= kSlotsPerSet; ++slot)
            set[std::size_t(slot - 1)] = drawCard(random, slot, ++number);
    return sets;
}

void writeCaptions(CardSheet &sheet, const QHash<QString, QString> &captions)
{
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const CardTargets targets = sheet.targets(slot);
        for (int i = 0; i < kTargetsPerCard; ++i)
            targets[std::size_t(i)]->setCaption(captions.value(toQString(labelName(slot, i))).toStdString());
    }
}

QImage renderPage(const SheetPage &page, double dpi, const QColor &paper)
{
    QImage image(qRound(210.0 / kMmPerInch * dpi), qRound(297.0 / kMmPerInch * dpi), QImage::Format_RGB32);
    // 300 dpi is stored as 300 / 0.0254 ≈ 11811 dots per metre, so the image carries its
    // resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(paper);
    QPainter painter(&image);
    composePage(painter, page);
    return image;
}

QImage pdfToImage(const QString &pdfPath, int dpi, QString *error, int page)
{
    QTemporaryDir dir;
    QProcess pdftoppm;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // Renders only the asked page; -singlefile names the output prefix.png, without a page number.
    pdftoppm.start(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdfPath,
            prefix});
    // No timeout; a failed start or a non-zero exit fills *error, so error must not be null when
    // that can happen.
    if (!pdftoppm.waitForFinished(-1) || pdftoppm.exitCode() != 0) {
        *error = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(pdftoppm.readAllStandardError());
        return QImage();
    }
    // Loaded before the temporary folder is removed on return.
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        *error = QStringLiteral("pdftoppm wrote no page");
    return image;
}

} // namespace zarneko::test
