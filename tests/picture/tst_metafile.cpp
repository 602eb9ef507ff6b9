// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Enhanced and placeable metafiles: which bytes load, at what size, and what
// the player draws. Every file is assembled here from records, so each case
// shows the one field or record it is about.
#include "base/program_error.h"
#include "metafile_builders.h"
#include "picture/metafile_canvas.h"
#include "picture/metafile_reader.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRawFont>
#include <QTest>

using namespace zarneko;
using namespace zarneko::test;

namespace {

// Every case below reads its bytes through load, so setting ZARNEKO_FIXTURE_DUMP to a directory
// writes each table's files there before they are read. Each file is named by the test function
// and the data row's tag, so distinct rows give distinct files. A file that cannot be opened, or
// is written short, stops the whole run with qFatal rather than leaving a partial seed set. The
// reading itself is readMetafile's: a refused file throws ProgramError straight to the caller.
Picture load(const QByteArray &bytes)
{
    // Seeds for the fuzz targets: the files of these tables, when asked for.
    const QString dumpDir = qEnvironmentVariable("ZARNEKO_FIXTURE_DUMP");
    if (!dumpDir.isEmpty()) {
        QFile file(QDir(dumpDir).filePath(
            QStringLiteral("%1.%2.mf").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
        // The write counts as failed unless every byte of the metafile lands, because a truncated
        // seed would be a different input from the case it came from.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write seed %s", qPrintable(file.fileName()));
    }
    return readMetafile(bytes);
}

// The picture drawn on white, `scale` device pixels a picture pixel, as
// the sheet's output images are (RGB32).
QImage render(const Picture &picture, double scale = 1, bool antialiased = false)
{
    // QSize times a double rounds each side, so a 100 x 50 picture at kSheetScale 6.25 gives a 625
    // x 313 image (312.5 rounds up).
    QImage image(picture.size() * scale, QImage::Format_RGB32);
    // Everything the picture leaves undrawn reads as white, which is what the probes' white
    // expectations rely on.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Antialiasing is off by default so edges come out in the exact colours the probes compare by
    // name; only the cross-resolution case turns it on.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.scale(scale, scale);
    picture.draw(painter);
    // Ending the painter before returning means the image is no longer held by an active painter
    // when the probes read it.
    painter.end();
    return image;
}

// Device pixels a picture pixel on the sheet printed at 600 dots per inch.
constexpr double kSheetScale = 600.0 / 96.0;

// The file stores colours as COLORREF, red in the low byte, so green 128 sits in the middle byte
// as 0x008000; kMarker is the same colour as the image reports it.
constexpr quint32 kMarkerColour = 0x008000; // COLORREF of (0, 128, 0)
const QColor kMarker(0, 128, 0);

// Ends an enhanced metafile with a green marker over (60, 30)-(90, 45) in
// picture pixels, whatever mapping the records before left behind.
QByteArray withMarker(Emf emf)
{
    // Map mode 1 and an identity world transform set with mode 1 undo whatever mapping the earlier
    // records chose, so the rectangle's numbers are picture pixels. The brush goes into slot 15,
    // the last of the default table of 16, clear of slots 1 and 2 that the cases themselves use.
    // With the null pen no outline widens the box, and the probe at (75, 37) lies well inside (60,
    // 30)-(90, 45). The builder is taken by value, so a caller's Emf is left as it was.
    return emf.record(EmrSetMapMode, {1})
        .record(EmrModifyWorldTransform, floats({1, 0, 0, 1, 0, 0}) + words32({1}))
        .brush(15, kMarkerColour)
        .record(EmrSelectObject, {kNullPen})
        .record(EmrRectangle, {60, 30, 90, 45})
        .bytes();
}

// The same for a placeable metafile of the default box (ten logical units a pixel).
QByteArray withMarker(Wmf wmf)
{
    // The four words, read last to first, are 600, 300, 900, 450 tenths of a pixel in the default
    // box: the marker's (60, 30)-(90, 45). The brush takes the next slot the Wmf builder counts,
    // after any it created itself.
    return wmf.brush(kMarkerColour).pen(0, 0, 5).record(0x041B, {450, 900, 300, 600}).bytes();
}

// Fills the whole picture red: a loaded file draws, and draws where it should.
QByteArray coveredRed(Emf emf)
{
    // 0x0000FF is red in COLORREF order. The rectangle reaches ten million units every way, so it
    // covers the largest picture the outcome table accepts (100,000 pixels wide) at any mapping
    // left in place.
    return emf.brush(1, 0x0000FF)
        .record(EmrSelectObject, {kNullPen})
        .record(EmrRectangle, {-10000000, -10000000, 10000000, 10000000})
        .bytes();
}

QByteArray coveredRed(Wmf wmf)
{
    // The corners are written as 16-bit words, so -32000 goes in as its two's complement; the box
    // spans nearly the whole 16-bit range both ways and so covers the default box, the twips box
    // and the one given right to left alike.
    return wmf.brush(0x0000FF).pen(0, 0, 5).record(0x041B, {32000, 32000, -32000, -32000}).bytes();
}

// One expected colour at one point of the rendered image: picture pixels in pixels, gradients and
// workIsBounded, though workIsBounded maps them to device pixels first.
struct Probe
{
    QPoint at;
    QColor colour;
};

} // namespace

// Registering the list type lets QTest carry a QList<Probe> as a data column; without it
// addColumn<QList<Probe>> does not compile.
Q_DECLARE_METATYPE(QList<Probe>)

class TestMetafile : public QObject
{
    Q_OBJECT

private slots:
    // Each *_data slot fills a table, and QTest runs the slot of the same name once per row, with
    // QFETCH reading that row's columns.
    void outcome_data();
    void outcome();
    void pixels_data();
    void pixels();
    void text_data();
    void text();
    void brokenRecordsDrawWithoutHarm_data();
    void brokenRecordsDrawWithoutHarm();
    void workIsBounded_data();
    void workIsBounded();
    void gradients_data();
    void gradients();
    void monoBrushPaintsInTextAndBackgroundColours();
    void glyphIndexTextDrawsTheFontsGlyphs();
    void penMixesOnAKnownBackground_data();
    void penMixesOnAKnownBackground();
    void textSpacing_data();
    void textSpacing();
    void sameCutAtEveryResolution();
    void drawSaysWhetherItWasCutShort();
};

void TestMetafile::outcome_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size"); // invalid size: the file is refused

    // A default QSize is invalid (-1 x -1), which outcome() takes as the sign that the bytes must
    // be refused.
    const QSize refused;
    // Four words of a rectangle, (10, 10)-(40, 30), used as the payload of the records whose size
    // field is made wrong on purpose.
    const QByteArray oneRect = words32({10, 10, 40, 30});

    // The default frame runs 2646 x 1323 hundredths of a millimetre: 2646 / 2540 inch x 96 is
    // 100.0 pixels, and 1323 gives 50.0.
    QTest::newRow("emf: size from the frame at 96 dpi") << coveredRed(Emf()) << QSize(100, 50);
    // The bounds are written as QRect's inclusive right and bottom, 59 and 39, and the reader
    // counts them inclusively: 59 - 10 + 1 = 50 wide, 39 - 20 + 1 = 20 high.
    QTest::newRow("emf: empty frame falls back to the bounds")
        << coveredRed(Emf().frame(QRect()).bounds(QRect(QPoint(10, 20), QPoint(59, 39)))) << QSize(50, 20);
    // 2645833 hundredths of a millimetre is 1041.67 inches, 99,999.98 pixels, rounding to exactly
    // 100000; the next row at 2645900 is about 100,002.5 pixels and is refused, so the largest
    // accepted side lies between the two.
    QTest::newRow("emf: frame of exactly 100000 pixels")
        << coveredRed(Emf().frame(QRect(QPoint(0, 0), QPoint(2645833, 2646)))) << QSize(100000, 100);
    QTest::newRow("emf: frame of 100002 pixels")
        << Emf().frame(QRect(QPoint(0, 0), QPoint(2645900, 2646))).bytes() << refused;
    // Right 0 below left 10 makes the bounds empty as well, leaving no size to take from either
    // rectangle.
    QTest::newRow("emf: frame and bounds both empty")
        << Emf().frame(QRect()).bounds(QRect(QPoint(10, 10), QPoint(0, 0))).bytes() << refused;
    QTest::newRow("emf: unknown records are skipped") << coveredRed(Emf().record(9999, {1, 2, 3})) << QSize(100, 50);
    QTest::newRow("emf: bytes after the end record are ignored")
        << coveredRed(Emf()) + QByteArray(7, 'x') << QSize(100, 50);
    // A size field of 0 would never advance the reader past the record; 4 is shorter than the
    // record's own 8-byte type and size; 4000 reaches beyond the file.
    QTest::newRow("emf: a record of zero bytes") << Emf().rawRecord(EmrRectangle, 0, oneRect).bytes() << refused;
    QTest::newRow("emf: a record shorter than its header")
        << Emf().rawRecord(EmrRectangle, 4, oneRect).bytes() << refused;
    QTest::newRow("emf: a record longer than the file")
        << Emf().rawRecord(EmrRectangle, 4000, oneRect).bytes() << refused;
    QTest::newRow("emf: no end record") << Emf().record(EmrRectangle, oneRect).withoutEof().bytes() << refused;
    // The end record is 20 bytes, so chopping 12 leaves a partial end record and no complete one.
    QTest::newRow("emf: cut off before its end record") << Emf().bytes().chopped(12) << refused;
    // The header alone is 108 bytes, so 100 bytes cut it short.
    QTest::newRow("emf: no more than 100 bytes") << Emf().bytes().left(100) << refused;
    {
        QByteArray wrongSignature = Emf().bytes();
        // Byte 40 follows the type, size, bounds and frame fields (4 + 4 + 16 + 16 bytes) and is
        // the first byte of the signature.
        wrongSignature[40] = 'X';
        QTest::newRow("emf: wrong signature") << wrongSignature << refused;
        QByteArray headerTooLong = Emf().bytes();
        // The header size field starts at byte 4 in little-endian order, so byte 5 is its second
        // byte.
        headerTooLong[5] = char(0x40); // header size 0x4000 + 108
        QTest::newRow("emf: header longer than the file") << headerTooLong << refused;
    }

    // The default box is 1000 x 500 units at 960 units an inch: 1000 / 960 x 96 = 100 and 500 /
    // 960 x 96 = 50 pixels.
    QTest::newRow("wmf: size from the box at its units per inch") << coveredRed(Wmf()) << QSize(100, 50);
    // 1440 units an inch make 1440 x 720 units one inch by half an inch, 96 x 48 pixels.
    QTest::newRow("wmf: twips") << coveredRed(Wmf().box(QRect(0, 0, 1440, 720), 1440)) << QSize(96, 48);
    // Width -1000 makes the builder write left 1000 and right 0, so the size comes from the edges'
    // distance whatever their order.
    QTest::newRow("wmf: box given right to left")
        << coveredRed(Wmf().box(QRect(1000, 0, -1000, 500), 960)) << QSize(100, 50);
    // Seven words is far less than the file holds, yet the file loads: the records themselves
    // decide where it ends.
    QTest::newRow("wmf: wrong total size in the header still loads")
        << coveredRed(Wmf().totalSizeWords(7)) << QSize(100, 50);
    // The key here is the builder's default plus one; any change to it refuses the file, as does a
    // checksum one more than the XOR of the header's first ten words.
    QTest::newRow("wmf: wrong key") << Wmf().key(0x9AC6CDD8).bytes() << refused;
    QTest::newRow("wmf: checksum off by one") << Wmf().checksumOff(1).bytes() << refused;
    QTest::newRow("wmf: unknown metafile header type") << Wmf().headerType(3).bytes() << refused;
    // Zero units an inch would divide by zero in the size calculation; the file must be refused
    // before that.
    QTest::newRow("wmf: zero units per inch") << Wmf().box(QRect(0, 0, 100, 100), 0).bytes() << refused;
    QTest::newRow("wmf: empty box") << Wmf().box(QRect(0, 0, 0, 100), 96).bytes() << refused;
    // 32000 units at one unit an inch are 32000 inches, 3,072,000 pixels, far past the largest
    // side the emf rows accept.
    QTest::newRow("wmf: box of 3 million pixels") << Wmf().box(QRect(0, 0, 32000, 100), 1).bytes() << refused;
    // A record's header is three words (a 32-bit size and a 16-bit function), so sizes of 2 and 0
    // words are shorter than the header itself.
    QTest::newRow("wmf: a record of two words") << Wmf().rawRecord(2, 0x041B).bytes() << refused;
    QTest::newRow("wmf: a record of zero words") << Wmf().rawRecord(0, 0x041B).bytes() << refused;
    QTest::newRow("wmf: a record longer than the file")
        << Wmf().rawRecord(5000, 0x041B, words16({1, 2, 3, 4})).bytes() << refused;
    QTest::newRow("wmf: no end record") << Wmf().record(0x041B, {1, 2, 3, 4}).withoutEof().bytes() << refused;
    // The placeable header is 22 bytes and the metafile header after it 18, so 30 bytes end inside
    // the second.
    QTest::newRow("wmf: cut off inside the header") << Wmf().bytes().left(30) << refused;

    QTest::newRow("nothing at all") << QByteArray() << refused;
    // 300 bytes of text carry neither a valid key nor a valid enhanced header.
    QTest::newRow("text") << QByteArray(300, 'a') << refused;
}

void TestMetafile::outcome()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    // Refused rows must fail with exactly this message, so a different ProgramError thrown further
    // along the load does not pass as a refusal.
    if (!size.isValid()) {
        try {
            load(bytes);
            QFAIL("the file loaded");
        } catch (const ProgramError &error) {
            QCOMPARE(error.message(), QStringLiteral("Metafile is not valid"));
        }
        return;
    }
    // Loading must give the expected size before anything is drawn.
    const Picture picture = load(bytes);
    QCOMPARE(picture.size(), size);
    // Drawn scaled down, so even the largest case stays cheap.
    QImage small(64, 64, QImage::Format_ARGB32);
    small.fill(Qt::white);
    QPainter painter(&small);
    // The scale fits the whole picture into 64 x 64, so the 100000-pixel row draws 0.00064 device
    // pixels a picture pixel instead of a 100000-wide image.
    painter.scale(64.0 / size.width(), 64.0 / size.height());
    picture.draw(painter);
    painter.end();
    // Every valid file here ends by filling all it covers red.
    QCOMPARE(small.pixelColor(32, 32), QColor(Qt::red));
    // (1, 62) sits near the lower left corner, so red there shows the fill reaches the picture's
    // edges, not just its middle.
    QCOMPARE(small.pixelColor(1, 62), QColor(Qt::red));
}

void TestMetafile::pixels_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Probe>>("probes");

    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), black(0, 0, 0);
    const QColor yellow(255, 255, 0);

    // The rectangle covers (10, 10)-(40, 30); (5, 5) and (45, 35) lie outside it on either side.
    QTest::newRow("emf: filled rectangle") << Emf()
                                                  .brush(1, rgb(255, 0, 0))
                                                  .record(EmrSelectObject, {kNullPen})
                                                  .record(EmrRectangle, {10, 10, 40, 30})
                                                  .bytes()
                                           << QList<Probe> {{{25, 20}, red}, {{5, 5}, white}, {{45, 35}, white}};
    // A 6-wide pen is centred on the edges, so (20, 25) on the left edge and (50, 10) on the top
    // edge are blue, while the middle stays white because the stock object selected after the pen,
    // by the row's name, is a hollow brush.
    QTest::newRow("emf: outline with a wide pen, hollow brush")
        << Emf()
               .pen(1, rgb(0, 0, 255), 6)
               .record(EmrSelectObject, {kStock | 5})
               .record(EmrRectangle, {20, 10, 80, 40})
               .bytes()
        << QList<Probe> {{{20, 25}, blue}, {{50, 10}, blue}, {{50, 25}, white}};
    // The payload is four bounds words, a count of 3, then the points (10, 40), (90, 40), (50, 5).
    // At y 10 the triangle is only about 11 pixels wide around x 50, so (12, 10) and (88, 10) fall
    // outside it.
    QTest::newRow("emf: polygon, 16-bit points")
        << Emf()
               .brush(1, rgb(0, 255, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrPolygon16, words32({0, 0, 0, 0, 3}) + words16({10, 40, 90, 40, 50, 5}))
               .bytes()
        << QList<Probe> {{{50, 30}, green}, {{12, 10}, white}, {{88, 10}, white}};
    // With 32-bit points the four corners make the rectangle (60, 0)-(100, 50), holding (80, 25)
    // and not (40, 25).
    QTest::newRow("emf: polygon, 32-bit points")
        << Emf()
               .brush(1, rgb(0, 255, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrPolygon, {0, 0, 0, 0, 4, 60, 0, 100, 0, 100, 50, 60, 50})
               .bytes()
        << QList<Probe> {{{80, 25}, green}, {{40, 25}, white}};
    // After the bounds come the number of polygons (2), the total number of points (8) and each
    // polygon's count (4, 4); the two squares cover x 0-20 and 60-80, leaving the gap at x 40
    // white.
    QTest::newRow("emf: poly-polygon with two parts")
        << Emf()
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrPolyPolygon16,
                   words32({0, 0, 0, 0, 2, 8, 4, 4})
                       + words16({0, 0, 20, 0, 20, 20, 0, 20, 60, 0, 80, 0, 80, 20, 60, 20}))
               .bytes()
        << QList<Probe> {{{10, 10}, red}, {{70, 10}, red}, {{40, 10}, white}};
    // The line starts from the position MoveTo set, (5, 25), not from the origin, so (50, 20) just
    // above the 2-wide line stays white.
    QTest::newRow("emf: line from the current position")
        << Emf().pen(1, rgb(0, 0, 255), 2).record(EmrMoveToEx, {5, 25}).record(EmrLineTo, {95, 25}).bytes()
        << QList<Probe> {{{50, 25}, blue}, {{50, 20}, white}};
    // (50, 10) lies on the first segment and (90, 30) on the second, vertical one; (50, 30) lies
    // on neither.
    QTest::newRow("emf: polyline") << Emf()
                                          .pen(1, rgb(0, 0, 255), 3)
                                          .record(EmrPolyline16,
                                              words32({0, 0, 0, 0, 3}) + words16({10, 10, 90, 10, 90, 45}))
                                          .bytes()
                                   << QList<Probe> {{{50, 10}, blue}, {{90, 30}, blue}, {{50, 30}, white}};
    // The probes fix what the point kinds must do: lines from the current position (10, 10) to
    // (90, 10) and from (10, 40) to (90, 40), but no stroke between (90, 10) and (10, 40), which
    // would cross (50, 25), and none back to (10, 10), which would cross (10, 25).
    QTest::newRow("emf: point kinds drawn from the current position")
        << Emf()
               .pen(1, rgb(0, 0, 255), 3)
               .record(EmrMoveToEx, {10, 10})
               .record(
                   92, words32({0, 0, 0, 0, 3}) + words16({90, 10, 10, 40, 90, 40}) + QByteArray("\x02\x06\x02\x00", 4))
               .bytes()
        << QList<Probe> {{{50, 10}, blue}, {{50, 40}, blue}, {{50, 25}, white}, {{10, 25}, white}};
    // The ellipse is inscribed in the whole picture, so points near the corners such as (2, 2) and
    // (97, 47) lie outside it.
    QTest::newRow("emf: ellipse") << Emf()
                                         .brush(1, rgb(0, 255, 0))
                                         .record(EmrSelectObject, {kNullPen})
                                         .record(EmrEllipse, {0, 0, 100, 50})
                                         .bytes()
                                  << QList<Probe> {{{50, 25}, green}, {{2, 2}, white}, {{97, 47}, white}};
    // The probes fix the hatch's phase: its lines pass (4, 0) and (0, 3) but not (0, 0) or (6, 6).
    // With background mode 2 the gaps take the yellow background colour.
    QTest::newRow("emf: hatched brush on an opaque background")
        << Emf()
               .record(EmrSetBkMode, {2})
               .record(EmrSetBkColor, {rgb(255, 255, 0)})
               .brush(1, rgb(255, 0, 0), 2, 4)
               .record(EmrSelectObject, {kNullPen})
               .record(EmrRectangle, {0, 0, 100, 50})
               .bytes()
        << QList<Probe> {{{4, 0}, red}, {{0, 3}, red}, {{0, 0}, yellow}, {{6, 6}, yellow}};
    // With background mode 1 the hatch's gaps show what was there before, the white of the image.
    QTest::newRow("emf: hatched brush on a transparent background") << Emf()
                                                                           .record(EmrSetBkMode, {1})
                                                                           .record(EmrSetBkColor, {rgb(255, 255, 0)})
                                                                           .brush(1, rgb(255, 0, 0), 2, 4)
                                                                           .record(EmrSelectObject, {kNullPen})
                                                                           .record(EmrRectangle, {0, 0, 100, 50})
                                                                           .bytes()
                                                                    << QList<Probe> {{{4, 0}, red}, {{0, 0}, white}};
    // The stock object 4 fills the left square (0, 0)-(50, 50) black; the right half stays white.
    QTest::newRow("emf: stock black brush") << Emf()
                                                   .record(EmrSelectObject, {kStock | 4})
                                                   .record(EmrSelectObject, {kNullPen})
                                                   .record(EmrRectangle, {0, 0, 50, 50})
                                                   .bytes()
                                            << QList<Probe> {{{25, 25}, black}, {{75, 25}, white}};
    // The 2 x 2 bitmap is stretched to 40 x 40 at (20, 0), each source pixel becoming 20 x 20:
    // (30, 10) is the top left red, (50, 10) green, (30, 30) blue, (50, 30) white, and (10, 10)
    // lies left of the destination.
    QTest::newRow("emf: bitmap stretched, bottom-up rows the right way up")
        << Emf().record(EmrStretchDiBits, stretchDiBits(QRect(20, 0, 40, 40))).bytes()
        << QList<Probe> {{{30, 10}, red}, {{50, 10}, green}, {{30, 30}, blue}, {{50, 30}, white}, {{10, 10}, white}};
    // The first nine words give the bounds, then the destination (0, 0, 30, 30), then the raster
    // operation; the 56 zero bytes fill the rest of the record's fixed part with no source bitmap.
    QTest::newRow("emf: pattern blit fills with the brush")
        << Emf()
               .brush(1, rgb(255, 255, 0))
               .record(EmrBitBlt, words32({0, 0, 0, 0, 0, 0, 30, 30, kPatternCopy}) + QByteArray(56, '\0'))
               .bytes()
        << QList<Probe> {{{15, 15}, yellow}, {{45, 15}, white}};
    // The 2 x 1 bitmap is stretched over the default destination (0, 0, 100, 50), 50 pixels a
    // source pixel: the left pixel shows red over white and the right one leaves the white as it
    // was.
    QTest::newRow("emf: alpha blend with the pixels' own alpha")
        << Emf().record(114, blendRecord(0x01FF0000, 32, QByteArray("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8))).bytes()
        << QList<Probe> {{{25, 25}, red}, {{75, 25}, white}};
    // The right pixel has exactly the transparent colour rgb(0, 255, 0), so it is left out and the
    // white stays.
    QTest::newRow("emf: transparent blit leaves out its colour")
        << Emf().record(116, blendRecord(rgb(0, 255, 0), 24, QByteArray("\x00\x00\xFF\x00\xFF\x00", 6))).bytes()
        << QList<Probe> {{{25, 25}, red}, {{75, 25}, white}};
    // 1000 window units onto 100 pixels across and 50 down scale x by 0.1 and y by 0.05, so the
    // rectangle (0, 0, 500, 1000) becomes the left half, (0, 0)-(50, 50).
    QTest::newRow("emf: anisotropic window onto the viewport") << Emf()
                                                                      .record(EmrSetMapMode, {8})
                                                                      .record(EmrSetWindowExtEx, {1000, 1000})
                                                                      .record(EmrSetViewportExtEx, {100, 50})
                                                                      .brush(1, rgb(255, 0, 0))
                                                                      .record(EmrSelectObject, {kNullPen})
                                                                      .record(EmrRectangle, {0, 0, 500, 1000})
                                                                      .bytes()
                                                               << QList<Probe> {{{25, 25}, red}, {{75, 25}, white}};
    // With the window origin at -50, logical x 0 maps to pixel 50, so the rectangle (0, 0)-(20,
    // 20) lands on (50, 0)-(70, 20), holding (60, 10).
    QTest::newRow("emf: window origin moves the drawing") << Emf()
                                                                 .record(EmrSetWindowOrgEx, {-50, 0})
                                                                 .brush(1, rgb(255, 0, 0))
                                                                 .record(EmrSelectObject, {kNullPen})
                                                                 .record(EmrRectangle, {0, 0, 20, 20})
                                                                 .bytes()
                                                          << QList<Probe> {{{60, 10}, red}, {{10, 10}, white}};
    // 1323 hundredths of a millimetre is 50 pixels across and -661 is about 25 pixels down, since
    // y runs upwards and negative values lie below the top edge: the top left quarter turns blue.
    QTest::newRow("emf: hundredths of a millimetre, y upwards")
        << Emf()
               .record(EmrSetMapMode, {3})
               .brush(1, rgb(0, 0, 255))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrRectangle, {0, 0, 1323, -661})
               .bytes()
        << QList<Probe> {{{25, 12}, blue}, {{75, 12}, white}, {{25, 37}, white}};
    // Scale 2 makes the rectangle (0, 0)-(20, 20) cover (0, 0)-(40, 40): (35, 35) inside, (45, 45)
    // outside.
    QTest::newRow("emf: world transform scales") << Emf()
                                                        .record(EmrSetWorldTransform, floats({2, 0, 0, 2, 0, 0}))
                                                        .brush(1, rgb(255, 0, 0))
                                                        .record(EmrSelectObject, {kNullPen})
                                                        .record(EmrRectangle, {0, 0, 20, 20})
                                                        .bytes()
                                                 << QList<Probe> {{{35, 35}, red}, {{45, 45}, white}};
    // Only the left half of the whole-picture rectangle survives the clip (0, 0)-(50, 50).
    QTest::newRow("emf: intersect clip rectangle") << Emf()
                                                          .record(EmrIntersectClipRect, {0, 0, 50, 50})
                                                          .brush(1, rgb(255, 0, 0))
                                                          .record(EmrSelectObject, {kNullPen})
                                                          .record(EmrRectangle, {0, 0, 100, 50})
                                                          .bytes()
                                                   << QList<Probe> {{{25, 25}, red}, {{75, 25}, white}};
    // The hole (40, 10)-(60, 40) keeps (50, 25) white, while (50, 45) below it is painted.
    QTest::newRow("emf: exclude clip rectangle") << Emf()
                                                        .record(EmrExcludeClipRect, {40, 10, 60, 40})
                                                        .brush(1, rgb(255, 0, 0))
                                                        .record(EmrSelectObject, {kNullPen})
                                                        .record(EmrRectangle, {0, 0, 100, 50})
                                                        .bytes()
                                                 << QList<Probe> {{{25, 25}, red}, {{50, 25}, white}, {{50, 45}, red}};
    // The clip and the red brush come after the save, so the restore by -1 brings back the green
    // brush and no clip: the rectangle fills the whole picture green, not a red 10 x 10 corner.
    QTest::newRow("emf: restore brings back the brush and the clip")
        << Emf()
               .brush(1, rgb(0, 255, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrSaveDc, {})
               .record(EmrIntersectClipRect, {0, 0, 10, 10})
               .brush(2, rgb(255, 0, 0))
               .record(EmrRestoreDc, {-1})
               .record(EmrRectangle, {0, 0, 100, 50})
               .bytes()
        << QList<Probe> {{{50, 25}, green}};
    // The filled region is the figure built between the begin and end records.
    QTest::newRow("emf: filled path") << Emf()
                                             .brush(1, rgb(0, 0, 255))
                                             .record(EmrBeginPath, {})
                                             .record(EmrMoveToEx, {10, 10})
                                             .record(EmrLineTo, {90, 10})
                                             .record(EmrLineTo, {90, 40})
                                             .record(EmrLineTo, {10, 40})
                                             .record(EmrEndPath, {})
                                             .record(EmrFillPath, {0, 0, 0, 0})
                                             .bytes()
                                      << QList<Probe> {{{50, 25}, blue}, {{5, 5}, white}};
    // The window scales the path by 0.1, yet the pattern's pixels stay one device pixel each, so
    // the 2 x 2 tile repeats every two pixels: (3, 3) takes the tile's (1, 1), white, and (50, 24)
    // its (0, 0), red. The record's words are index 1, usage 0, the header at offset 32 for 40
    // bytes and the pixels at offset 72 for 16 bytes.
    QTest::newRow("emf: pattern brush keeps its pixel size in a scaled path")
        << Emf()
               .record(EmrSetMapMode, {8})
               .record(EmrSetWindowExtEx, {1000, 500})
               .record(EmrSetViewportExtEx, {100, 50})
               .record(94, words32({1, 0, 32, 40, 72, 16}) + quadDib())
               .record(EmrSelectObject, {1})
               .record(EmrSelectObject, {kNullPen})
               .record(EmrBeginPath, {})
               .record(EmrRectangle, {0, 0, 1000, 500})
               .record(EmrEndPath, {})
               .record(EmrFillPath, {0, 0, 0, 0})
               .bytes()
        << QList<Probe> {{{0, 0}, red}, {{1, 0}, green}, {{0, 1}, blue}, {{3, 3}, white}, {{50, 24}, red}};
    // 5000 lies past the table of 16 slots and stock number 999 is no stock object; both selects
    // are skipped and the green brush still fills the rectangle.
    QTest::newRow("emf: selecting an object past the table changes nothing")
        << Emf()
               .brush(1, rgb(0, 255, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrSelectObject, {5000})
               .record(EmrSelectObject, {kStock | 999})
               .record(EmrRectangle, {0, 0, 100, 50})
               .bytes()
        << QList<Probe> {{{50, 25}, green}};

    // The modified transform translates by 100 before the earlier halving: x runs from (0 + 100) x
    // 0.5 = 50 to (40 + 100) x 0.5 = 70, holding 60 but neither 45 nor 75.
    QTest::newRow("emf: world transform, translation applied after the old one")
        << Emf()
               .record(EmrSetWorldTransform, floats({0.5f, 0, 0, 0.5f, 0, 0}))
               .record(EmrModifyWorldTransform, floats({1, 0, 0, 1, 100, 0}) + words32({2}))
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrRectangle, {0, 0, 40, 40})
               .bytes()
        << QList<Probe> {{{60, 10}, red}, {{45, 10}, white}, {{75, 10}, white}};
    // Isotropic mapping takes the smaller scale for both axes, 0.5, so the 100 x 100 window square
    // becomes a 50 x 50 square rather than the whole picture: (40, 40) red, (60, 25) white.
    QTest::newRow("emf: isotropic keeps the aspect") << Emf()
                                                            .record(EmrSetMapMode, {7})
                                                            .record(EmrSetWindowExtEx, {100, 100})
                                                            .record(EmrSetViewportExtEx, {100, 50})
                                                            .brush(1, rgb(255, 0, 0))
                                                            .record(EmrSelectObject, {kNullPen})
                                                            .record(EmrRectangle, {0, 0, 100, 100})
                                                            .bytes()
                                                     << QList<Probe> {{{40, 40}, red}, {{60, 25}, white}};
    // The radial points (100, 25) at the right and (50, 0) at the top bound the quarter
    // counter-clockwise between them, the upper right one holding (70, 15).
    QTest::newRow("emf: pie, counter-clockwise from start to end")
        << Emf()
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrPie, {0, 0, 100, 50, 100, 25, 50, 0})
               .bytes()
        << QList<Probe> {{{70, 15}, red}, {{30, 15}, white}, {{70, 35}, white}};
    // Clockwise from the same start to the same end covers the other three quarters, so every
    // probe flips.
    QTest::newRow("emf: pie, clockwise") << Emf()
                                                .record(EmrSetArcDirection, {2})
                                                .brush(1, rgb(255, 0, 0))
                                                .record(EmrSelectObject, {kNullPen})
                                                .record(EmrPie, {0, 0, 100, 50, 100, 25, 50, 0})
                                                .bytes()
                                         << QList<Probe> {{{70, 15}, white}, {{30, 15}, red}, {{70, 35}, red}};
    // The chord cuts the ellipse along the line from (100, 25) to (50, 0), which at x 70 runs
    // through y 10: (85, 10) lies beyond the line and is red, (70, 15) lies on the centre's side
    // and stays white.
    QTest::newRow("emf: chord") << Emf()
                                       .brush(1, rgb(255, 0, 0))
                                       .record(EmrSelectObject, {kNullPen})
                                       .record(EmrChord, {0, 0, 100, 50, 100, 25, 50, 0})
                                       .bytes()
                                << QList<Probe> {{{85, 10}, red}, {{70, 15}, white}};
    // The arc runs counter-clockwise from the right end to the left end over the top, so only the
    // top of the ellipse, near (50, 1), is stroked and nothing is filled.
    QTest::newRow("emf: arc draws only the curve")
        << Emf().pen(1, rgb(0, 0, 255), 3).record(EmrArc, {0, 0, 100, 50, 100, 25, 0, 25}).bytes()
        << QList<Probe> {{{50, 1}, blue}, {{50, 25}, white}, {{50, 48}, white}};
    // The first clip region holds one rectangle, (0, 0)-(50, 50), so the upper rectangle is drawn
    // only on its left half; the record with no region data removes the clip and the lower
    // rectangle is drawn whole.
    QTest::newRow("emf: clip region, then the clip removed")
        << Emf()
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrExtSelectClipRgn, words32({48, 5, 32, 1, 1, 16, 0, 0, 50, 50, 0, 0, 50, 50}))
               .record(EmrRectangle, {0, 0, 100, 25})
               .record(EmrExtSelectClipRgn, {0, 5})
               .record(EmrRectangle, {0, 25, 100, 50})
               .bytes()
        << QList<Probe> {{{25, 12}, red}, {{75, 12}, white}, {{75, 37}, red}};
    // The region record names brush 2, red, while green brush 1 stays selected: the region's two
    // rectangles (0, 0)-(10, 10) and (90, 40)-(100, 50) turn red, the later rectangle green, and
    // (30, 25) belongs to neither.
    QTest::newRow("emf: region filled with a brush of its own")
        << Emf()
               .brush(1, rgb(0, 255, 0))
               .record(EmrCreateBrushIndirect, {2, 0, rgb(255, 0, 0), 0})
               .record(71, words32({0, 0, 0, 0, 64, 2, 32, 1, 2, 32, 0, 0, 100, 50, 0, 0, 10, 10, 90, 40, 100, 50}))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrRectangle, {40, 20, 60, 30})
               .bytes()
        << QList<Probe> {{{5, 5}, red}, {{95, 45}, red}, {{50, 25}, green}, {{30, 25}, white}};
    // The ellipse built as a path becomes the clip, so the whole-picture rectangle shows only
    // inside the ellipse.
    QTest::newRow("emf: clip path") << Emf()
                                           .brush(1, rgb(255, 0, 0))
                                           .record(EmrSelectObject, {kNullPen})
                                           .record(EmrBeginPath, {})
                                           .record(EmrEllipse, {0, 0, 100, 50})
                                           .record(EmrEndPath, {})
                                           .record(EmrSelectClipPath, {5})
                                           .record(EmrRectangle, {0, 0, 100, 50})
                                           .bytes()
                                    << QList<Probe> {{{50, 25}, red}, {{2, 2}, white}, {{97, 47}, white}};
    // Found on a real drawing: the letter "ğ" got a filled triangle, its
    // curve's figure joined by a line to the figure before.
    QTest::newRow("emf: a figure that starts with a curve keeps its move-to")
        << Emf()
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrBeginPath, {})
               .record(EmrMoveToEx, {10, 10})
               .record(EmrLineTo, {40, 10})
               .record(EmrLineTo, {40, 40})
               .record(EmrCloseFigure, {})
               .record(EmrMoveToEx, {60, 40})
               .record(EmrPolyBezierTo16, words32({0, 0, 0, 0, 3}) + words16({60, 10, 90, 10, 90, 40}))
               .record(EmrEndPath, {})
               .record(EmrFillPath, {0, 0, 0, 0})
               .bytes()
        << QList<Probe> {{{30, 15}, red}, {{75, 30}, red}, {{50, 30}, white}};
    // Pens with their own dash pattern were drawn solid.
    QTest::newRow("emf: a geometric pen's own dashes, in logical units")
        << Emf()
               .record(EmrExtCreatePen, words32({2, 0, 0, 0, 0, 0x10207, 4, 0, rgb(0, 0, 255), 0, 2, 20, 20}))
               .record(EmrSelectObject, {2})
               .record(EmrMoveToEx, {0, 25})
               .record(EmrLineTo, {100, 25})
               .bytes()
        << QList<Probe> {{{10, 25}, blue}, {{30, 25}, white}, {{50, 25}, blue}, {{70, 25}, white}, {{90, 25}, blue}};
    // The three entries 10, 5, 5 make a 40-pixel pattern: on 0-10, off 10-15, on 15-20, then with
    // roles swapped off 20-30, on 30-35, off 35-40, and again from 40; the probes at 5, 12, 17,
    // 25, 32, 37 and 45 walk through it.
    QTest::newRow("emf: a cosmetic pen's own dashes, an odd count swapping dash and gap")
        << Emf()
               .record(EmrExtCreatePen, words32({2, 0, 0, 0, 0, 0x00007, 1, 0, rgb(0, 0, 255), 0, 3, 10, 5, 5}))
               .record(EmrSelectObject, {2})
               .record(EmrMoveToEx, {0, 10})
               .record(EmrLineTo, {100, 10})
               .bytes()
        // A one-pixel line falls on the row its coordinate rounds down to, here just under 10.
        << QList<Probe> {{{5, 9}, blue}, {{12, 9}, white}, {{17, 9}, blue}, {{25, 9}, white}, {{32, 9}, blue},
               {{37, 9}, white}, {{45, 9}, blue}};
    // A 2 x 2 logical page over the whole picture, on yellow, for block transfers of 2 x 2 bitmaps.
    const auto onYellow = [] {
        // The yellow rectangle reaches one pixel past every edge so that nothing white is left
        // under the transfers; the 2 x 2 window then makes each logical unit a 50 x 25 pixel
        // quarter, probed at its centre.
        Emf emf;
        emf.brush(1, rgb(255, 255, 0))
            .record(EmrSelectObject, {kNullPen})
            .record(EmrRectangle, {-1, -1, 101, 51})
            .record(EmrSetMapMode, {8})
            .record(EmrSetWindowExtEx, {2, 2})
            .record(EmrSetViewportExtEx, {100, 50});
        return emf;
    };
    // The mask's top row is set on the left, its bottom row on the right; its header is 48 bytes,
    // the 40 of the header and its two 4-byte colours.
    const BlitBitmaps quadWithMask {quadDib(), 40, monoDib({"10", "01"}), 48};
    const QPoint topLeft(25, 12), topRight(75, 12), bottomLeft(25, 37), bottomRight(75, 37);
    // Where the mask is set (top left, bottom right) the source shows, red and white; where it is
    // clear the yellow stays.
    QTest::newRow("emf: mask blit, source where the mask is set, the rest kept")
        << onYellow().record(EmrMaskBlt, maskBlt(QRect(0, 0, 2, 2), 0xAACC0020, {0, 0}, quadWithMask)).bytes()
        << QList<Probe> {{topLeft, red}, {topRight, yellow}, {bottomLeft, yellow}, {bottomRight, white}};
    // The reverse of the row above: the source shows only where the mask is clear, green at the
    // top right and blue at the bottom left.
    QTest::newRow("emf: mask blit, source where the mask is clear")
        << onYellow().record(EmrMaskBlt, maskBlt(QRect(0, 0, 2, 2), 0xCCAA0029, {0, 0}, quadWithMask)).bytes()
        << QList<Probe> {{topLeft, yellow}, {topRight, green}, {bottomLeft, blue}, {bottomRight, yellow}};
    // Where the mask is clear these operations paint black instead of keeping the yellow.
    QTest::newRow("emf: mask blit, black where the mask is clear")
        << onYellow().record(EmrMaskBlt, maskBlt(QRect(0, 0, 2, 2), 0x00CC0020, {0, 0}, quadWithMask)).bytes()
        << QList<Probe> {{topLeft, red}, {topRight, black}, {bottomLeft, black}, {bottomRight, white}};
    // Read from column 1, the mask rows "010" and "001" give "10" and "01", the same mask as
    // before, so the probes are the same.
    QTest::newRow("emf: mask blit, the mask moved by its own origin")
        << onYellow()
               .record(EmrMaskBlt,
                   maskBlt(QRect(0, 0, 2, 2), 0xAACC0020, {0, 0}, {quadDib(), 40, monoDib({"010", "001"}), 48}, {1, 0}))
               .bytes()
        << QList<Probe> {{topLeft, red}, {topRight, yellow}, {bottomLeft, yellow}, {bottomRight, white}};
    // With no mask bitmap the whole source is copied, all four quadrants.
    QTest::newRow("emf: mask blit without a mask is the foreground's copy")
        << onYellow()
               .record(EmrMaskBlt, maskBlt(QRect(0, 0, 2, 2), 0xAACC0020, {0, 0}, {quadDib(), 40, {}, 48}))
               .bytes()
        << QList<Probe> {{topLeft, red}, {topRight, green}, {bottomLeft, blue}, {bottomRight, white}};
    // The upper left corner lands on (2, 0) and the upper right on (0, 0), so the image is
    // mirrored: green at the top left, red at the top right, white below left and blue below
    // right.
    QTest::newRow("emf: parallelogram blit, mirrored left to right")
        << onYellow()
               .record(EmrPlgBlt,
                   plgBlt({QPoint(2, 0), QPoint(0, 0), QPoint(2, 2)}, QRect(0, 0, 2, 2), {quadDib(), 40, {}, 48}))
               .bytes()
        << QList<Probe> {{topLeft, green}, {topRight, red}, {bottomLeft, white}, {bottomRight, blue}};
    // With the corners in their own places the parallelogram transfer copies the source where the
    // mask is set and keeps the yellow where it is clear, like the mask transfer above.
    QTest::newRow("emf: parallelogram blit with a mask keeps what its clear bits cover")
        << onYellow()
               .record(EmrPlgBlt, plgBlt({QPoint(0, 0), QPoint(2, 0), QPoint(0, 2)}, QRect(0, 0, 2, 2), quadWithMask))
               .bytes()
        << QList<Probe> {{topLeft, red}, {topRight, yellow}, {bottomLeft, yellow}, {bottomRight, white}};
    // The source is just the red pixel; its corners land on (1, 0), (2, 0) and (0, 2), so the
    // fourth lands on (2, 0) + (0, 2) - (1, 0) = (1, 2); at 50 x 25 pixels a unit these are (50,
    // 0), (100, 0), (0, 50) and (50, 50).
    QTest::newRow("emf: parallelogram blit sheared")
        << onYellow()
               .record(EmrPlgBlt,
                   plgBlt({QPoint(1, 0), QPoint(2, 0), QPoint(0, 2)}, QRect(0, 0, 1, 1), {quadDib(), 40, {}, 48}))
               .bytes()
        // The red pixel becomes the triangle-topped band from (50, 0)-(100, 0) down to (0, 50).
        << QList<Probe> {{{70, 5}, red}, {{20, 5}, yellow}, {{95, 45}, yellow}, {{30, 40}, red}};
    // The two rectangles meet at x 50 and together make (10, 10)-(89, 39); regionData writes the
    // right and bottom edges one past, 50 and 90, 40.
    const QByteArray frameData
        = regionData({QRect(QPoint(10, 10), QPoint(49, 39)), QRect(QPoint(50, 10), QPoint(89, 39))});
    // The frame is 3 pixels wide and 2 high inside the outline of the joined region: x 10-12 and
    // 87-89, y 10-11 and 38-39 turn blue, x 13, 86 and y 12, 37 do not, and nothing strokes the
    // inner edge at x 50 where the two rectangles meet. The brush is given by index in the record,
    // never selected.
    QTest::newRow("emf: region frame, strokes inside its edges")
        << Emf()
               .record(EmrCreateBrushIndirect, {1, 0, rgb(0, 0, 255), 0})
               .record(EmrFrameRgn, words32({0, 0, 0, 0, frameData.size(), 1, 3, 2}) + frameData)
               .bytes()
        << QList<Probe> {{{10, 25}, blue}, {{12, 25}, blue}, {{13, 25}, white}, {{89, 25}, blue}, {{87, 25}, blue},
               {{86, 25}, white}, {{30, 10}, blue}, {{30, 11}, blue}, {{30, 12}, white}, {{30, 39}, blue},
               {{30, 37}, white}, {{50, 25}, white}, {{9, 25}, white}, {{50, 40}, white}};
    // One rectangle, (0, 0)-(100, 50), the whole picture.
    const QByteArray wholePicture = regionData({QRect(0, 0, 100, 50)});
    // Inverting flips each channel: the red left part becomes cyan (0, 255, 255) and the white
    // right part black.
    QTest::newRow("emf: region inverted")
        << Emf()
               .brush(1, rgb(255, 0, 0))
               .record(EmrSelectObject, {kNullPen})
               .record(EmrRectangle, {0, 0, 51, 51})
               .record(EmrInvertRgn, words32({0, 0, 0, 0, wholePicture.size()}) + wholePicture)
               .bytes()
        << QList<Probe> {{{25, 25}, QColor(0, 255, 255)}, {{75, 25}, black}};
    // The words read last to first give (0, 0)-(500, 300) tenths, (0, 0)-(50, 30) pixels.
    QTest::newRow("wmf: filled rectangle in box units")
        << Wmf().brush(rgb(255, 0, 0)).pen(0, 0, 5).record(0x041B, {300, 500, 0, 0}).bytes()
        << QList<Probe> {{{25, 15}, red}, {{75, 15}, white}, {{25, 40}, white}};
    // After the two records the window spans 10 x 10 units over the whole picture; the rectangle
    // (0, 0)-(5, 10) units is then the left half.
    QTest::newRow("wmf: window set by the records fills the picture")
        << Wmf()
               .record(0x020B, {0, 0})
               .record(0x020C, {10, 10})
               .brush(rgb(0, 0, 255))
               .pen(0, 0, 5)
               .record(0x041B, {10, 5, 0, 0})
               .bytes()
        << QList<Probe> {{{25, 25}, blue}, {{75, 25}, white}};
    // The points (100, 400), (900, 400), (500, 50) tenths are the same triangle as the emf polygon
    // row, (10, 40), (90, 40), (50, 5) pixels.
    QTest::newRow("wmf: polygon")
        << Wmf().brush(rgb(0, 255, 0)).pen(0, 0, 5).record(0x0324, {3, 100, 400, 900, 400, 500, 50}).bytes()
        << QList<Probe> {{{50, 30}, green}, {{12, 10}, white}};
    // The coordinates are written y first: the line runs from (50, 250) to (950, 250) tenths, (5,
    // 25) to (95, 25) pixels, 3 pixels wide.
    QTest::newRow("wmf: line")
        << Wmf().pen(rgb(0, 0, 255), 30).record(0x0214, {250, 50}).record(0x0213, {250, 950}).bytes()
        << QList<Probe> {{{50, 25}, blue}, {{50, 10}, white}};
    // The words read last to first give destination x 200, y 0, 400 x 400 tenths, source (0, 0) 2
    // x 2, so the bitmap covers (20, 0)-(60, 40) pixels as in the emf stretch row.
    QTest::newRow("wmf: bitmap by StretchDIB")
        << Wmf().record(0x0F43, words32({kSourceCopy}) + words16({0, 2, 2, 0, 0, 400, 400, 0, 200}) + quadDib()).bytes()
        << QList<Probe> {{{30, 10}, red}, {{50, 10}, green}, {{30, 30}, blue}, {{50, 30}, white}, {{10, 10}, white}};
    // The same layout without the usage word, and the same destination and probes.
    QTest::newRow("wmf: bitmap by DIBStretchBlt")
        << Wmf().record(0x0B41, words32({kSourceCopy}) + words16({2, 2, 0, 0, 400, 400, 0, 200}) + quadDib()).bytes()
        << QList<Probe> {{{30, 10}, red}, {{50, 30}, white}, {{10, 10}, white}};
    // No characters are written; only the opaque box (0, 0)-(500, 250) tenths, (0, 0)-(50, 25)
    // pixels, is filled in the background colour set by the first record.
    QTest::newRow("wmf: opaque text box in the background colour")
        << Wmf().record(0x0201, words32({rgb(255, 255, 0)})).record(0x0A32, {0, 0, 0, 2, 0, 0, 500, 250}).bytes()
        << QList<Probe> {{{25, 12}, yellow}, {{75, 37}, white}};
    // The pen takes slot 0, so the bitmap brush lands in slot 1; its 2 x 2 tile repeats every two
    // device pixels, so (2, 2) shows red again.
    QTest::newRow("wmf: pattern brush from a bitmap")
        << Wmf()
               .pen(0, 0, 5)
               .record(0x0142, words16({5, 0}) + quadDib())
               .record(0x012D, {1})
               .record(0x041B, {500, 1000, 0, 0})
               .bytes()
        << QList<Probe> {{{0, 0}, red}, {{1, 0}, green}, {{0, 1}, blue}, {{3, 3}, white}, {{2, 2}, red}};
    // Red takes slot 0 and green slot 1; deleting slot 0 frees it, so blue lands in slot 0 and the
    // select of 0 picks blue, not red.
    QTest::newRow("wmf: objects take the lowest free slot")
        << Wmf()
               .record(0x02FC, words16({0}) + words32({rgb(255, 0, 0)}) + words16({0}))
               .record(0x02FC, words16({0}) + words32({rgb(0, 255, 0)}) + words16({0}))
               .record(0x01F0, {0})
               .record(0x02FC, words16({0}) + words32({rgb(0, 0, 255)}) + words16({0}))
               .record(0x012D, {0})
               .pen(0, 0, 5)
               .record(0x041B, {500, 1000, 0, 0})
               .bytes()
        << QList<Probe> {{{50, 25}, blue}};
}

void TestMetafile::pixels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Probe>, probes);
    // Drawn at one device pixel a picture pixel, so probes are picture pixels.
    const QImage image = render(load(bytes));
    for (const Probe &probe : probes)
        QCOMPARE(image.pixelColor(probe.at).name(), probe.colour.name());
}

void TestMetafile::text_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("inked"); // where the text must leave dark pixels
    QTest::addColumn<QRect>("clean"); // where it must leave none

    // Each case selects a 30-pixel font in slot 1, background mode 1 so the glyphs' boxes paint
    // nothing, then the alignment under test; times repeats the same text from the same place.
    auto emf = [](quint32 align, QPoint at, int times = 1) {
        Emf file;
        file.record(EmrExtCreateFontIndirectW, fontW(-30, QStringLiteral("Liberation Sans")))
            .record(EmrSelectObject, {1})
            .record(EmrSetBkMode, {1})
            .record(EmrSetTextAlign, {align});
        for (int i = 0; i < times; ++i)
            file.record(EmrExtTextOutW, textW(at, QStringLiteral("HH")));
        return file.bytes();
    };
    // Top left alignment puts the glyphs' tops at (5, 5); the two glyphs stay well left of x 50.
    QTest::newRow("emf: top left") << emf(0, {5, 5}) << QRect(5, 5, 40, 25) << QRect(50, 0, 50, 50);
    // Centred on x 50 with the baseline at y 40, the ink lies above y 40, roughly x 30-70, and
    // nothing falls in the 8 rows from y 42 down.
    QTest::newRow("emf: baseline, centred") << emf(6 | 24, {50, 40}) << QRect(30, 15, 40, 25) << QRect(0, 42, 100, 8);
    // The right and bottom of the text meet at (95, 45), so all ink lies right of x 40.
    QTest::newRow("emf: bottom right") << emf(2 | 8, {95, 45}) << QRect(55, 15, 40, 30) << QRect(0, 0, 40, 50);
    // Updating the current position makes the second copy start where the first ended, so ink
    // reaches into the right half, and nothing drops below y 35.
    QTest::newRow("emf: from the current position, moving on")
        << emf(1, {0, 0}, 2) << QRect(50, 5, 40, 25) << QRect(0, 35, 100, 15);
    // Thirteen units right and -13 with y upwards land near (5, 5), and the glyphs must stand
    // upright there, not mirrored top to bottom.
    QTest::newRow("emf: y upwards keeps text upright")
        << Emf()
               .record(EmrSetMapMode, {2})
               .record(EmrExtCreateFontIndirectW, fontW(-80, QStringLiteral("Liberation Sans")))
               .record(EmrSelectObject, {1})
               .record(EmrSetBkMode, {1})
               .record(EmrExtTextOutW, textW(QPoint(13, -13), QStringLiteral("HH")))
               .bytes()
        << QRect(5, 5, 30, 25) << QRect(0, 35, 100, 15);

    // The negative window extent flips x, so logical -5 lands at pixel 5; the text must still run
    // rightwards from there, not mirrored into the left margin.
    QTest::newRow("emf: x leftwards keeps text readable")
        << Emf()
               .record(EmrSetMapMode, {8})
               .record(EmrSetWindowExtEx, {-100, 50})
               .record(EmrSetViewportExtEx, {100, 50})
               .record(EmrExtCreateFontIndirectW, fontW(-30, QStringLiteral("Liberation Sans")))
               .record(EmrSelectObject, {1})
               .record(EmrSetBkMode, {1})
               .record(EmrExtTextOutW, textW(QPoint(-5, 5), QStringLiteral("HH")))
               .bytes()
        << QRect(5, 5, 40, 25) << QRect(50, 0, 50, 50);

    // The glyphs become the path's outline, filled by the stock object 4, the black brush of the
    // pixel rows.
    QTest::newRow("emf: text in a path, then the path filled")
        << Emf()
               .record(EmrExtCreateFontIndirectW, fontW(-30, QStringLiteral("Liberation Sans")))
               .record(EmrSelectObject, {1})
               .record(EmrSelectObject, {kStock | 4})
               .record(EmrBeginPath, {})
               .record(EmrExtTextOutW, textW(QPoint(5, 5), QStringLiteral("HH")))
               .record(EmrEndPath, {})
               .record(EmrFillPath, {0, 0, 0, 0})
               .bytes()
        << QRect(5, 5, 40, 25) << QRect(50, 0, 50, 50);

    // A height of -300 tenths gives 30 pixels, as in the emf cases; the face name is padded to the
    // 32 bytes the record holds.
    const QByteArray font = words16({-300, 0, 0, 0, 400}) + QByteArray("\0\0\0\xA2\0\0\0\0", 8)
        + QByteArray("Liberation Sans").leftJustified(32, '\0');
    // Count 2, the two characters, then y and x of 50 tenths: the text starts at (5, 5) pixels.
    QTest::newRow("wmf: TextOut") << Wmf()
                                         .record(0x02FB, font)
                                         .record(0x012D, {0})
                                         .record(0x0521, words16({2}) + "HH" + words16({50, 50}))
                                         .bytes()
                                  << QRect(5, 5, 40, 25) << QRect(50, 0, 50, 50);
    // The advance of 500 tenths puts the second H 50 pixels after the first, so its ink lies at x
    // 55 and beyond and the space between them, x 25-50, stays clean.
    QTest::newRow("wmf: ExtTextOut with advances")
        << Wmf()
               .record(0x02FB, font)
               .record(0x012D, {0})
               .record(0x0A32, words16({50, 50, 2, 0}) + "HH" + words16({500, 0}))
               .bytes()
        << QRect(55, 5, 40, 25) << QRect(25, 0, 25, 50);
}

void TestMetafile::text()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, inked);
    QFETCH(QRect, clean);
    const QImage image = render(load(bytes));
    // Counts pixels darker than mid grey, both rectangle edges included.
    auto darkIn = [&](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    // More than 50 dark pixels shows text was drawn in its place, not just a stray dot.
    QVERIFY2(darkIn(inked) > 50, "no text where it belongs");
    QCOMPARE(darkIn(clean), 0);
}

void TestMetafile::brokenRecordsDrawWithoutHarm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QColor>("elsewhere"); // at (10, 10), where broken records leave the picture; invalid: anything
    const QColor white(Qt::white);
    // Four bounds words and a count of 0x7FFFFFFF items, followed by far fewer bytes than that
    // count needs.
    const QByteArray huge = words32({0, 0, 0, 0, 0x7FFFFFFF});
    // The record claims 2^31 - 1 points and holds one.
    QTest::newRow("emf: polygon count past the record")
        << withMarker(Emf().record(EmrPolygon16, huge + words16({1, 2}))) << white;
    // 2^30 polygons of 2^30 points, with one count word present; 2^30 counts of 4 bytes come to
    // 2^32 bytes, past what 32 bits hold.
    QTest::newRow("emf: poly-polygon counts past the record")
        << withMarker(Emf().record(EmrPolyPolygon16, words32({0, 0, 0, 0, 0x40000000, 0x40000000, 3}))) << white;
    // The character count is 0x7FFFFFFF and the advances' offset 0x7FFFFF00, both far past the
    // record's end.
    QTest::newRow("emf: text longer than the record") << withMarker(
        Emf().record(EmrExtTextOutW, words32({0, 0, 0, 0, 1, 0, 0, 5, 5, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0x7FFFFF00})))
                                                      << white;
    // 0x7FFFFFF0 plus the 40 bytes it claims is 0x80000018, past the largest signed 32-bit value,
    // so an offset check that adds them in 32 bits overflows.
    QTest::newRow("emf: bitmap offsets past the record") << withMarker(Emf().record(EmrStretchDiBits,
        words32({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x7FFFFFF0, 40, 0x7FFFFFF0, 40, 0, kSourceCopy, 10, 10})))
                                                         << white;
    // The header declares 32768 x 32768 pixels, 2^30, with 0x180001 packing one plane and 24 bits
    // into the planes and bit count words, while the record holds no pixel bytes at all.
    QTest::newRow("emf: bitmap of 2^30 pixels") << withMarker(Emf().record(EmrStretchDiBits,
        words32({0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 0, 0, kSourceCopy, 10, 10})
            + words32({40, 32768, 32768, 0x180001, 0, 0, 0, 0, 0, 0})))
                                                << white;
    // Two restores with nothing saved, one relative and one absolute, then 5000 saves and a
    // relative restore reaching back 4999 of them.
    QTest::newRow("emf: restore without save, many saves") << [] {
        Emf emf;
        emf.record(EmrRestoreDc, {-5}).record(EmrRestoreDc, {7});
        for (int i = 0; i < 5000; ++i)
            emf.record(EmrSaveDc, {});
        return withMarker(emf.record(EmrRestoreDc, {-4999}));
    }() << white;
    // A pen 2^31 - 1 units wide around a rectangle over the whole 32-bit range, then a window of
    // zero height mapped to the largest viewport, so any scale computed from the extents divides
    // by zero.
    QTest::newRow("emf: extreme coordinates and pen width")
        << withMarker(Emf()
                          .pen(1, rgb(0, 0, 0), 0x7FFFFFFF)
                          .record(EmrRectangle, {-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF})
                          .record(EmrSetMapMode, {8})
                          .record(EmrSetWindowExtEx, {1, 0})
                          .record(EmrSetViewportExtEx, {0x7FFFFFFF, 0x7FFFFFFF})
                          .record(EmrEllipse, {-0x7FFFFFFF, 0, 0x7FFFFFFF, 5}))
        << white;
    // 3000 one-pixel holes; with i % 100 and i % 50 they repeat every 100, so the same holes are
    // cut again and again.
    QTest::newRow("emf: many clip rectangles") << [] {
        Emf emf;
        for (int i = 0; i < 3000; ++i)
            emf.record(EmrExcludeClipRect, {i % 100, i % 50, i % 100 + 1, i % 50 + 1});
        // The clip goes before the marker: it would cut holes into it.
        return withMarker(emf.record(EmrRectangle, {0, 0, 100, 50}).record(EmrExtSelectClipRgn, {0, 5}));
    }() << white;
    // Each record is 8 bytes, its type and size alone, with none of the fields its type needs.
    QTest::newRow("emf: records too short for their fields") << withMarker(Emf()
                                                                               .rawRecord(EmrRectangle, 8)
                                                                               .rawRecord(EmrExtTextOutW, 8)
                                                                               .rawRecord(EmrStretchDiBits, 8)
                                                                               .rawRecord(EmrCreatePen, 8)
                                                                               .rawRecord(EmrSelectObject, 8)
                                                                               .rawRecord(EmrPolyPolygon16, 8))
                                                             << white;
    // Text at such a size may cover (10, 10) or not, so the colour there is left unchecked; only
    // the marker must show.
    QTest::newRow("emf: font of a billion pixels (found by fuzzing)")
        << withMarker(Emf()
                          .record(EmrExtCreateFontIndirectW, fontW(0x676E694D, QStringLiteral("Arial")))
                          .record(EmrSelectObject, {1})
                          .record(EmrExtTextOutW, textW(QPoint(0, 0), QStringLiteral("Hi"))))
        << QColor();
    // 0x7FFF points claimed, one word present.
    QTest::newRow("wmf: polygon count past the record") << withMarker(Wmf().record(0x0324, {0x7FFF, 1, 2})) << white;
    QTest::newRow("wmf: poly-polygon counts past the record")
        << withMarker(Wmf().record(0x0538, {0x7FFF, 0x7FFF, 3})) << white;
    // 0x7FFF characters claimed, two bytes present.
    QTest::newRow("wmf: TextOut count past the record") << withMarker(Wmf().record(0x0521, {0x7FFF, 0x4141})) << white;
    QTest::newRow("wmf: ExtTextOut count past the record")
        << withMarker(Wmf().record(0x0A32, {5, 5, 0x7FFF, 6, 0, 0})) << white;
    // Slot 0x7FFF lies far past the table of 8, and -1 goes in as 0xFFFF.
    QTest::newRow("wmf: objects past the table")
        << withMarker(Wmf().record(0x012D, {0x7FFF}).record(0x01F0, {-1})) << white;
    // Each record is three words, its size and function only.
    QTest::newRow("wmf: records too short for their fields")
        << withMarker(Wmf().rawRecord(3, 0x041B).rawRecord(3, 0x0F43).rawRecord(3, 0x0A32).rawRecord(3, 0x02FB))
        << white;
}

// Broken records are passed over: the player reads nothing outside the
// file, draws nothing of them, and goes on with what follows.
void TestMetafile::brokenRecordsDrawWithoutHarm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QColor, elsewhere);
    const Picture picture = load(bytes);
    // Broken records leave the size from the header untouched.
    QCOMPARE(picture.size(), QSize(100, 50));
    const QImage image = render(picture);
    // The marker comes last, so green at (75, 37) shows the player went on past every broken
    // record.
    QCOMPARE(image.pixelColor(75, 37), kMarker);
    if (elsewhere.isValid())
        QCOMPARE(image.pixelColor(10, 10), elsewhere);
}

void TestMetafile::workIsBounded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Probe>>("probes"); // picture pixels, drawn at the sheet's size

    const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
    // The red left half is drawn before any costly record, so red at (25, 25) shows what was drawn
    // before a draw is cut short still stands.
    const auto leftHalfRed = [] {
        Emf emf;
        emf.brush(1, rgb(255, 0, 0)).record(EmrSelectObject, {kNullPen}).record(EmrRectangle, {0, 0, 50, 50});
        return emf;
    };
    // Points that run from above the picture to below it and back.
    const auto zigzag = [](int count) {
        ByteWriter out;
        for (int i = 0; i < count; ++i)
            out.u16(i % 100).u16(i % 2 ? 60 : -10);
        return out.data();
    };

    // Found in review: each new object searched the table from its start,
    // and none of it was counted; 65,535 of them took 11 s a draw.
    QTest::newRow("wmf: the last of 65535 objects") << [] {
        // A table of 65535 slots, 65533 bare records in front, then the brush and pen land in
        // slots 65533 and 65534, which the selects name.
        Wmf wmf;
        wmf.objectTable(65535);
        for (int i = 0; i < 65533; ++i)
            wmf.rawRecord(3, 0x00F7);
        return wmf.record(0x02FC, words16({0}) + words32({rgb(255, 0, 0)}) + words16({0}))
            .record(0x02FA, words16({5, 0, 0}) + words32({0}))
            .record(0x012D, {65533})
            .record(0x012D, {65534})
            .record(0x041B, {500, 1000, 0, 0})
            .bytes();
    }() << QList<Probe> {{{50, 25}, red}};
    // All 65535 slots filled, then 40000 freed and the brush put in it, then 300 freed and the pen
    // put there; the selects of 40000 and 300 must find them.
    QTest::newRow("wmf: a slot freed among 65535 objects is taken again") << [] {
        Wmf wmf;
        wmf.objectTable(65535);
        for (int i = 0; i < 65535; ++i)
            wmf.rawRecord(3, 0x00F7);
        return wmf.record(0x01F0, {40000})
            .record(0x02FC, words16({0}) + words32({rgb(255, 0, 0)}) + words16({0}))
            .record(0x01F0, {300})
            .record(0x02FA, words16({5, 0, 0}) + words32({0}))
            .record(0x012D, {40000})
            .record(0x012D, {300})
            .record(0x041B, {500, 1000, 0, 0})
            .bytes();
    }() << QList<Probe> {{{50, 25}, red}};
    // One point more than kMostRecordItems drops the whole polyline, and the draw goes on to the
    // marker.
    QTest::newRow("emf: a record of more points than a record may hold is left out") << withMarker(
        leftHalfRed()
            .pen(2, rgb(0, 0, 255), 4)
            .record(EmrPolyline16,
                words32({0, 0, 0, 0, GdiCanvas::kMostRecordItems + 1})
                    + zigzag(GdiCanvas::kMostRecordItems + 1))) << QList<Probe> {{{25, 25}, red}, {{75, 37}, kMarker}};
    // Found in review: a curve of a million points took 100 s and 8 GB to draw at the sheet's size.
    QTest::newRow("emf: a curve that costs more than the budget ends the draw") << withMarker(
        leftHalfRed()
            .record(EmrBeginPath, {})
            .record(EmrMoveToEx, {0, 0})
            .record(EmrPolyBezierTo16, words32({0, 0, 0, 0, 60000}) + zigzag(60000))
            .record(EmrEndPath, {})
            .record(EmrFillPath, {0, 0, 0, 0})) << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
    // Each polygon reaches 5 pixels past every edge, so 20000 of them fill the whole picture 20000
    // times, more than the budget; the marker is never drawn and (75, 37) stays red.
    QTest::newRow("emf: polygons over the whole picture, again and again, end the draw") << [] {
        Emf emf;
        emf.brush(1, rgb(255, 0, 0)).record(EmrSelectObject, {kNullPen});
        for (int i = 0; i < 20000; ++i)
            emf.record(EmrPolygon16, words32({0, 0, 0, 0, 4}) + words16({-5, -5, 105, -5, 105, 55, -5, 55}));
        return withMarker(emf);
    }() << QList<Probe> {{{25, 25}, red}, {{75, 37}, red}};
    // Found in review: the brush's bitmap was decoded, and paid for, for every
    // shape it filled, so an ordinary textured drawing stopped half way.
    QTest::newRow("emf: a textured brush over thousands of shapes pays for its bitmap once") << [] {
        // 256 x 256 pixels of index 0 whose two table colours are both red, so the texture is
        // plain red; each row of 256 bytes needs no padding.
        const DibSpec texture {.width = 256,
            .height = 256,
            .bitCount = 8,
            .coloursUsed = 2,
            .palette = {qRgb(255, 0, 0), qRgb(255, 0, 0)},
            .pixels = QByteArray(256 * 256, '\0')};
        const QByteArray info = dibInfo(texture);
        Emf emf;
        // The header starts at byte 32, after the record's 8 bytes and six words, and the pixels
        // follow it directly.
        emf.record(EmrCreateDibPatternBrushPt,
               words32({1, 0, 32, quint32(info.size()), quint32(32 + info.size()), quint32(texture.pixels.size())})
                   + info + texture.pixels)
            .record(EmrSelectObject, {1})
            .record(EmrSelectObject, {kNullPen});
        // 2000 small rectangles along the top, each filled with the same textured brush.
        for (int i = 0; i < 2000; ++i)
            emf.record(EmrRectangle, {i % 50, 0, i % 50 + 2, 2});
        return withMarker(emf);
    }() << QList<Probe> {{{1, 1}, red}, {{75, 37}, kMarker}};
    // A pen 40000 units wide turns each short segment into a blot over the whole picture; the
    // budget runs out before the marker, so (75, 37) is blue.
    QTest::newRow("emf: lines of a pen 40000 units wide end the draw") << [] {
        Emf emf;
        emf.pen(1, rgb(0, 0, 255), 40000);
        for (int i = 0; i < 20000; ++i)
            emf.record(EmrPolyline16, words32({0, 0, 0, 0, 2}) + words16({50, 20, 51, 21}));
        return withMarker(emf);
    }() << QList<Probe> {{{10, 10}, blue}, {{75, 37}, blue}};
    // Found by fuzzing: the antialiasing rasteriser splits a curve by its
    // whole length even where only its edge comes into view; each of these
    // took a third of a second at the output's resolution.
    QTest::newRow("emf: curves far taller than the picture, reaching into view, end the draw") << [&] {
        // Each ellipse is 1.3 million units tall, with its left edge at x 99 only just reaching
        // into view.
        Emf emf = leftHalfRed();
        for (int i = 0; i < 200; ++i)
            emf.record(EmrEllipse, {99, -650000, 5099, 650000});
        return withMarker(emf);
    }() << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
    // Found by fuzzing: the antialiasing rasteriser walks every row of an
    // edge in the visible columns, far below the view too; a shaded triangle
    // reaching two million device rows down took a third of a second.
    QTest::newRow("emf: shaded triangles reaching far below the view end the draw") << [&] {
        Emf emf = leftHalfRed();
        // One corner lies 650000 units below the picture, the other two inside its left part.
        const QByteArray triangle = gradientFill(2,
            {triVertex({0, 650000}, qRgb(255, 0, 0)), triVertex({40, 0}, qRgb(0, 0, 255)),
                triVertex({0, 48}, qRgb(0, 255, 0))},
            {{0, 1, 2}});
        for (int i = 0; i < 200; ++i)
            emf.record(EmrGradientFill, triangle);
        return withMarker(emf);
    }() << QList<Probe> {{{75, 37}, white}};
    // The same shape as the shaded triangle, filled with the selected brush.
    QTest::newRow("emf: polygons reaching far below the view end the draw") << [&] {
        Emf emf = leftHalfRed();
        for (int i = 0; i < 200; ++i)
            emf.record(EmrPolygon, {0, 0, 0, 0, 3, 0, 650000, 40, 0, 0, 48});
        return withMarker(emf);
    }() << QList<Probe> {{{75, 37}, white}};
    // Found by fuzzing: Qt dashes a curve in short pieces, each stroked the
    // pen's whole width; one arc of this pen took seconds.
    QTest::newRow("emf: arcs of a dashed pen 32767 units wide end the draw") << [&] {
        // A dashed pen 32767 units wide, and a current position well below the picture.
        Emf emf = leftHalfRed();
        emf.record(EmrExtCreatePen, words32({2, 0, 0, 0, 0, 0x00010001, 32767, 0, rgb(0, 0, 255), 0, 0}))
            .record(EmrSelectObject, {2})
            .record(EmrMoveToEx, {0, 744});
        for (int i = 0; i < 20; ++i)
            emf.record(55, {0, 0, 100, 25, 0, 0, 0, 0}); // ArcTo, a whole turn
        return withMarker(emf);
    }() << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
    // Found by fuzzing: Qt cut the outline of this pen with its general path
    // clipper, for seconds, before rasterising it.
    QTest::newRow("emf: a wide pen's outline reaching far beyond the device is left out")
        << withMarker(leftHalfRed()
                          .record(EmrCreatePen, {2, 0x804, 0x7FFF, 0, rgb(0, 0, 255)})
                          .record(EmrSelectObject, {2})
                          .record(EmrRectangle, {0x01000100, -0x7FFF8000, 0x7FFFFFFF, 0x7FFFFFFF}))
        << QList<Probe> {{{25, 25}, red}, {{75, 37}, kMarker}};
    // Found by fuzzing: a wide dashed pen along a line across the rows, under
    // a mapping that squeezes the dashes together, took seconds to fill.
    QTest::newRow("emf: thousands of a wide pen's dashes sharing rows end the draw")
        << withMarker(leftHalfRed()
                          .record(EmrCreatePen, {2, 4, 0x7FFFFFFF, 0, rgb(0, 0, 255)})
                          .record(EmrSelectObject, {2})
                          .record(EmrSetWorldTransform, floats({1e-7f, 0, 0, 1.5e-4f, 0, 0}))
                          .record(EmrRectangle, {105, 45, 0x796C673C, 0x642D6870}))
        << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
    // Found in review: every RestoreDC applied a clip of thousands of rectangles anew.
    QTest::newRow("emf: a clip brought back by RestoreDC is applied once") << [] {
        // Row i / 50, column 2 x (i % 50) plus the row's parity: row 0 starts at x 0, so (0, 0) is
        // inside the clip and (1, 0) is not, and the 2500 one-pixel rectangles never touch.
        QByteArray rects;
        for (int i = 0; i < 2500; ++i) // a checkerboard, so the rectangles stay apart
            rects += words32({2 * (i % 50) + (i / 50) % 2, i / 50, 2 * (i % 50) + (i / 50) % 2 + 1, i / 50 + 1});
        Emf emf;
        // The region data header is 32 bytes and the rectangles 16 bytes each; the save after the
        // clip is what every restore below brings back.
        emf.brush(1, rgb(255, 0, 0))
            .record(EmrSelectObject, {kNullPen})
            .record(EmrExtSelectClipRgn, words32({32 + 2500 * 16, 5, 32, 1, 2500, 2500 * 16, 0, 0, 100, 50}) + rects)
            .record(EmrSaveDc, {});
        // 30000 rounds of restore, save and a 2 x 2 rectangle: each restore brings back the same
        // 2500-rectangle clip.
        for (int i = 0; i < 30000; ++i)
            emf.record(EmrRestoreDc, {-1}).record(EmrSaveDc, {}).record(EmrRectangle, {0, 0, 2, 2});
        return withMarker(emf.record(EmrRestoreDc, {-1}).record(EmrExtSelectClipRgn, {0, 5}));
    }() << QList<Probe> {{{0, 0}, red}, {{1, 0}, white}, {{75, 37}, kMarker}};
    // 2000 characters of a million-unit font, starting at x 200, past the picture's right edge.
    QTest::newRow("emf: glyphs too large to cache, more than the budget, end the draw")
        << withMarker(leftHalfRed()
                          .record(EmrExtCreateFontIndirectW, fontW(-1000000, QStringLiteral("Liberation Sans")))
                          .record(EmrSelectObject, {1})
                          .record(EmrSetBkMode, {1})
                          .record(EmrExtTextOutW, textW(QPoint(200, 0), QString(2000, QChar('W')))))
        << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
    // 40000 characters as a path, more outline than a path may hold: left out, so the stock black
    // fill never happens and the marker still draws.
    QTest::newRow("emf: glyph outlines beyond what a path may hold are left out") << withMarker(
        leftHalfRed()
            .record(EmrSelectObject, {kStock | 4})
            .record(EmrBeginPath, {})
            .record(EmrExtTextOutW, textW(QPoint(0, 0), QString(40000, QChar('W'))))
            .record(EmrEndPath, {})
            .record(EmrFillPath, {0, 0, 0, 0})) << QList<Probe> {{{25, 25}, red}, {{75, 37}, kMarker}};
    // Found in review: a small run-length bitmap declared 8192 x 8192 was decoded, and copied, at full size.
    QTest::newRow("emf: a bitmap that costs more than the budget to decode ends the draw") << withMarker(
        leftHalfRed().record(EmrTransparentBlt,
            blendRecord(rgb(0, 255, 0),
                dibInfo({.width = 8192,
                    .height = 8192,
                    .bitCount = 8,
                    .compression = 1,
                    .coloursUsed = 2,
                    .palette = {qRgb(0, 0, 255), qRgb(255, 0, 0)},
                    .pixels = QByteArray("\x00\x01", 2)}),
                QByteArray("\x00\x01", 2), QSize(8192, 8192)))) << QList<Probe> {{{25, 25}, red}, {{75, 37}, white}};
}

// Every cost counts against one budget for the draw: what cannot be paid
// for stops the draw, and what is drawn before stays; a record that alone
// would take more memory than a record may is left out.
void TestMetafile::workIsBounded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Probe>, probes);
    // Rendered at kSheetScale, 6.25 device pixels a picture pixel, as the sheet prints.
    const QImage image = render(load(bytes), kSheetScale);
    for (const Probe &probe : probes) {
        // Each probe is read at the centre of its picture pixel: (75, 37) becomes (471.875,
        // 234.375), which rounds to (472, 234).
        const QPoint at = (QPointF(probe.at) * kSheetScale + QPointF(kSheetScale / 2, kSheetScale / 2)).toPoint();
        QCOMPARE(image.pixelColor(at).name(), probe.colour.name());
    }
}

namespace {

// A colour part of the way from one to another, channel by channel.
QColor blend(QRgb from, QRgb to, double t)
{
    // Each channel is rounded on its own, so t = 0.005 from red to blue gives (254, 0, 1).
    const auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

// Barycentric blend of three colours.
QColor blend3(QRgb a, QRgb b, QRgb c, double wb, double wc)
{
    // The weights sum to one, so red at (0, 0) gets wa of 1 and the other two nothing.
    const double wa = 1 - wb - wc;
    const auto channel = [&](int (*of)(QRgb)) { return qRound(wa * of(a) + wb * of(b) + wc * of(c)); };
    return QColor(channel(qRed), channel(qGreen), channel(qBlue));
}

// Columns where a dark run starts, in rows top to bottom.
QList<int> inkRuns(const QImage &image, int top, int bottom)
{
    QList<int> starts;
    bool inRun = false;
    // A column counts as dark if any row between top and bottom is below mid grey; a run starts at
    // a dark column whose left neighbour was not.
    for (int x = 0; x < image.width(); ++x) {
        bool dark = false;
        for (int y = top; y <= bottom && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !inRun)
            starts.append(x);
        inRun = dark;
    }
    return starts;
}

} // namespace

// Gradient fills as GDI shades them: each channel linear between the
// corners' colours, from the left edge to the right (or top to bottom) in a
// rectangle, by the pixel's place between the corners in a triangle.
void TestMetafile::gradients_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<Probe>>("probes"); // each channel within 2 of what GDI paints

    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    const auto emf = [](quint32 mode, const QList<QByteArray> &vertices, const QList<QList<quint32>> &shapes) {
        return Emf().record(EmrGradientFill, gradientFill(mode, vertices, shapes)).bytes();
    };
    // Red at the top left, blue at the bottom right, spanning the whole picture.
    const QList<QByteArray> corners = {triVertex({0, 0}, red), triVertex({100, 50}, blue)};
    // Pixel x of a rectangle from 0 to 100: its centre lies (x + 0.5) / 100 of the way.
    QTest::newRow("rectangle, left to right")
        << emf(0, corners, {{0, 1}})
        << QList<Probe> {{{0, 0}, blend(red, blue, 0.005)}, {{99, 0}, blend(red, blue, 0.995)},
               {{0, 49}, blend(red, blue, 0.005)}, {{99, 49}, blend(red, blue, 0.995)},
               {{50, 25}, blend(red, blue, 0.505)}};
    // Top to bottom, pixel y's centre lies (y + 0.5) / 50 of the way: 0.01 at row 0, 0.99 at row
    // 49, 0.51 at row 25.
    QTest::newRow("rectangle, top to bottom")
        << emf(1, corners, {{0, 1}})
        << QList<Probe> {{{0, 0}, blend(red, blue, 0.01)}, {{99, 0}, blend(red, blue, 0.01)},
               {{0, 49}, blend(red, blue, 0.99)}, {{99, 49}, blend(red, blue, 0.99)},
               {{50, 25}, blend(red, blue, 0.51)}};
    // The same rectangle named from the opposite corner shades the same way.
    QTest::newRow("rectangle given from its lower right corner")
        << emf(0, {triVertex({100, 50}, blue), triVertex({0, 0}, red)}, {{0, 1}})
        << QList<Probe> {{{0, 0}, blend(red, blue, 0.005)}, {{99, 49}, blend(red, blue, 0.995)}};
    // At x 25 the first rectangle, 50 wide, is 25.5 / 50 = 0.51 of the way from red to green; at x
    // 75 the second is 0.51 from green to blue.
    QTest::newRow("two rectangles side by side") << emf(0,
        {triVertex({0, 0}, red), triVertex({50, 50}, green), triVertex({50, 0}, green), triVertex({100, 50}, blue)},
        {{0, 1}, {2, 3}}) << QList<Probe> {{{25, 25}, blend(red, green, 0.51)}, {{75, 25}, blend(green, blue, 0.51)}};
    // Corners red (0, 0), green (100, 0), blue (0, 50): a pixel centre (x, y)
    // takes (x / 100) of green and (y / 50) of blue.
    const auto triangle = [&](double x, double y) { return blend3(red, green, blue, x / 100, y / 50); };
    // (90, 40) lies outside the triangle, since 90 / 100 + 40 / 50 = 1.7 is more than 1, and stays
    // white.
    QTest::newRow("triangle") << emf(
        2, {triVertex({0, 0}, red), triVertex({100, 0}, green), triVertex({0, 50}, blue)}, {{0, 1, 2}})
                              << QList<Probe> {{{0, 0}, triangle(0.5, 0.5)}, {{97, 0}, triangle(97.5, 0.5)},
                                     {{0, 48}, triangle(0.5, 48.5)}, {{33, 16}, triangle(33.5, 16.5)},
                                     {{60, 10}, triangle(60.5, 10.5)}, {{90, 40}, QColor(white)}};
    // Corner 3 does not exist in a list of three, so the triangle is left out and the picture
    // stays white.
    QTest::newRow("a shape naming a corner past the list is left out")
        << emf(2, {triVertex({0, 0}, red), triVertex({100, 0}, green), triVertex({0, 50}, blue)}, {{0, 1, 3}})
        << QList<Probe> {{{10, 10}, QColor(white)}};
}

void TestMetafile::gradients()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Probe>, probes);
    const QImage image = render(load(bytes));
    for (const Probe &probe : probes) {
        const QColor got = image.pixelColor(probe.at);
        // A tolerance of 2 per channel allows for rounding in the rasteriser against the exact
        // formula.
        const bool near = std::abs(got.red() - probe.colour.red()) <= 2
            && std::abs(got.green() - probe.colour.green()) <= 2 && std::abs(got.blue() - probe.colour.blue()) <= 2;
        QVERIFY2(near,
            qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")
                           .arg(probe.at.x())
                           .arg(probe.at.y())
                           .arg(got.name(), probe.colour.name())));
    }
}

// A mono pattern brush paints its 0 bits in the text colour and its 1 bits
// in the background colour of the moment it paints, whatever the colours
// of its own table.
void TestMetafile::monoBrushPaintsInTextAndBackgroundColours()
{
    // An 8 x 8 checkerboard whose table says green and blue; neither colour may appear.
    const QByteArray pattern
        = monoDib({"01010101", "10101010", "01010101", "10101010", "01010101", "10101010", "01010101", "10101010"},
            qRgb(0, 255, 0), qRgb(0, 0, 255));
    // The header is at byte 32 for 48 bytes and the pixels at 80. The first rectangle paints the
    // whole picture with red text and yellow background colours, the second the right half after
    // the text colour turns black.
    const QByteArray bytes = Emf()
                                 .record(EmrCreateMonoBrush, words32({1, 0, 32, 48, 80, pattern.size() - 48}) + pattern)
                                 .record(EmrSelectObject, {1})
                                 .record(EmrSelectObject, {kNullPen})
                                 .record(EmrSetTextColor, {rgb(255, 0, 0)})
                                 .record(EmrSetBkColor, {rgb(255, 255, 0)})
                                 .record(EmrRectangle, {0, 0, 100, 50})
                                 .record(EmrSetTextColor, {rgb(0, 0, 0)})
                                 .record(EmrRectangle, {50, 0, 100, 50})
                                 .bytes();
    const QImage image = render(load(bytes));
    // The pattern starts at (0, 0): row 0 "01010101" puts a 0 bit at x 0, red, and a 1 bit at x 1,
    // yellow; row 1 starts with 1, so (1, 1) is a 0 bit, red.
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(1, 0), QColor(255, 255, 0));
    QCOMPARE(image.pixelColor(1, 1), QColor(255, 0, 0));
    // (10, 20) repeats the tile's (2, 4): row 4 is "01010101" and its x 2 is a 0 bit, red.
    QCOMPARE(image.pixelColor(10, 20), QColor(255, 0, 0));
    // 51 % 8 = 3 is a 1 bit, yellow; 52 % 8 = 4 a 0 bit, now the black text colour.
    QCOMPARE(image.pixelColor(51, 0), QColor(255, 255, 0));
    QCOMPARE(image.pixelColor(52, 0), QColor(0, 0, 0));
}

// Glyph numbers of the named font draw that font's glyphs: the same pixels
// as the same text written as characters, at the same advances.
void TestMetafile::glyphIndexTextDrawsTheFontsGlyphs()
{
    const QString word = QStringLiteral("Tombala 2027");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(30);
    font.setWeight(QFont::Bold);
    // The raw font gives the glyph numbers and advances the test writes into its record.
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    const QList<quint32> glyphs = raw.glyphIndexesForString(word);
    // Fonts keep glyph 0 for characters they lack, so no zero means every character of the word
    // maps to a real glyph.
    QVERIFY(!glyphs.contains(0));
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    const auto textOut = [&](const QByteArray &units, quint32 options) {
        const qint64 count = word.size();
        // The string ends at 76 plus two bytes a unit, rounded to four: "Tombala 2027" has 12
        // units, so the advances start at 100.
        const qint64 offDx = 76 + count * 2 + (count % 2) * 2;
        QByteArray dx;
        for (const QPointF &advance : advances)
            dx += words32({qRound(advance.x())});
        QByteArray string = units;
        // Pads the string's units out to the advances' offset, whatever is written in them.
        string.resize(offDx - 76, '\0');
        return Emf()
            .frame(QRect()) // a picture of exactly 200 x 50 device pixels: the advances stay whole pixels
            .bounds(QRect(0, 0, 200, 50))
            .record(EmrExtCreateFontIndirectW, fontW(-30, QStringLiteral("Liberation Sans")))
            .record(EmrSelectObject, {1})
            .record(EmrSetBkMode, {1})
            .record(EmrExtTextOutW,
                words32({0, 0, 0, 0, 1, 0, 0, 5, 5, count, 76, options, 0, 0, 0, 0, offDx}) + string + dx)
            .bytes();
    };
    QByteArray glyphUnits;
    for (const quint32 glyph : glyphs)
        glyphUnits += words16({int(glyph)});
    // Both records carry the same advances; only the options word and the string's units differ.
    const QImage asGlyphs = render(load(textOut(glyphUnits, 0x10)));
    const QImage asCharacters = render(load(textOut(utf16(word), 0)));
    // More than eight runs of ink shows the text really drew, so two blank images cannot pass as
    // equal.
    QVERIFY(inkRuns(asCharacters, 0, 49).size() > 8);
    QCOMPARE(asGlyphs, asCharacters);
}

// The mixes of pen and brush with what is drawn, per channel, as the binary
// raster operations define them: P the pen or brush, D what is there.
void TestMetafile::penMixesOnAKnownBackground_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("expected");

    // qRgb adds an alpha byte, which the mask strips; bitwise mixes act bit by bit, so working on
    // QRgb order instead of the file's COLORREF order gives the same channels.
    const quint32 p = qRgb(200, 100, 50) & 0xFFFFFF;
    const quint32 d = qRgb(60, 150, 240) & 0xFFFFFF;
    const struct
    {
        const char *name;
        int mode;
        quint32 result;
    } mixes[] = {
        {"R2_BLACK", 1, 0},
        {"R2_NOTMERGEPEN", 2, ~(p | d)},
        {"R2_MASKNOTPEN", 3, ~p & d},
        {"R2_NOTCOPYPEN", 4, ~p},
        {"R2_MASKPENNOT", 5, p & ~d},
        {"R2_NOT", 6, ~d},
        {"R2_XORPEN", 7, p ^ d},
        {"R2_NOTMASKPEN", 8, ~(p & d)},
        {"R2_MASKPEN", 9, p & d},
        {"R2_NOTXORPEN", 10, ~(p ^ d)},
        {"R2_NOP", 11, d},
        {"R2_MERGENOTPEN", 12, ~p | d},
        {"R2_COPYPEN", 13, p},
        {"R2_MERGEPENNOT", 14, p | ~d},
        {"R2_MERGEPEN", 15, p | d},
        {"R2_WHITE", 16, 0xFFFFFF},
    };
    // XOR, for one, gives 200 ^ 60 = 244, 100 ^ 150 = 242, 50 ^ 240 = 194; the mask keeps only the
    // colour bits of each complemented result.
    for (const auto &mix : mixes)
        QTest::newRow(mix.name) << mix.mode << QColor(QRgb(mix.result & 0xFFFFFF));
}

void TestMetafile::penMixesOnAKnownBackground()
{
    QFETCH(int, mode);
    QFETCH(QColor, expected);
    // The first rectangle fills the whole picture with d; after the mix is set, the second fills
    // the right half x 50-100 with p, and a 4-pixel line of p runs from (0, 5) to (40, 5).
    const QByteArray bytes = Wmf()
                                 .brush(rgb(60, 150, 240))
                                 .pen(0, 0, 5)
                                 .record(0x041B, {500, 1000, 0, 0})
                                 .record(0x0104, {mode})
                                 .brush(rgb(200, 100, 50))
                                 .record(0x041B, {500, 1000, 0, 500})
                                 .pen(rgb(200, 100, 50), 40)
                                 .record(0x0214, {50, 0})
                                 .record(0x0213, {50, 400})
                                 .bytes();
    const QImage image = render(load(bytes));
    QCOMPARE(image.pixelColor(75, 25).name(), expected.name()); // the brush
    QCOMPARE(image.pixelColor(20, 5).name(), expected.name()); // the pen
    // (20, 40) is touched by neither the second rectangle nor the line, so it keeps d whatever the
    // mix.
    QCOMPARE(image.pixelColor(20, 40).name(), QColor(60, 150, 240).name()); // the background, untouched
}

// Text written without advances of its own takes the spacing set for it:
// extra after every character, and extra spread over the spaces.
void TestMetafile::textSpacing_data()
{
    QTest::addColumn<QList<QByteArray>>("setup"); // records before the text
    QTest::addColumn<QList<int>>("shifts"); // of each run of ink, against the plain text, pixels

    const auto record = [](quint16 function, std::initializer_list<int> values) {
        // A record's size is three words of header plus one a value.
        return ByteWriter().u32(quint32(3 + values.size())).u16(function).bytes(words16(values)).data();
    };
    // Shifts are of the three strokes' ink runs against the plain text, in pixels.
    QTest::newRow("plain") << QList<QByteArray> {} << QList<int> {0, 0, 0};
    QTest::newRow("character extra, 10 pixels")
        << QList<QByteArray> {record(0x0108, {100})} << QList<int> {0, 10, 30}; // the space takes it too
    QTest::newRow("justification, 12 pixels over one space")
        << QList<QByteArray> {record(0x020A, {1, 120})} << QList<int> {0, 0, 12};
    // Twelve pixels over two spaces is 6 a space; the text has one space, so the last stroke moves
    // 6.
    QTest::newRow("justification, 12 pixels over two spaces")
        << QList<QByteArray> {record(0x020A, {2, 120})} << QList<int> {0, 0, 6};
    // Five pixels a character and twelve over the space: 5 for the second stroke, 3 x 5 + 12 = 27
    // for the third.
    QTest::newRow("both") << QList<QByteArray> {record(0x0108, {50}), record(0x020A, {1, 120})}
                          << QList<int> {0, 5, 27};
    QTest::newRow("character extra set back to 0")
        << QList<QByteArray> {record(0x0108, {100}), record(0x0108, {0})} << QList<int> {0, 0, 0};
}

void TestMetafile::textSpacing()
{
    QFETCH(QList<QByteArray>, setup);
    QFETCH(QList<int>, shifts);
    const QByteArray font = words16({-300, 0, 0, 0, 400}) + QByteArray("\0\0\0\xA2\0\0\0\0", 8)
        + QByteArray("Liberation Sans").leftJustified(32, '\0');
    const auto picture = [&](const QList<QByteArray> &records) {
        Wmf wmf;
        // The box is 2000 x 500 tenths at 960 an inch, 200 x 50 pixels, room for the wider spaced
        // text.
        wmf.box(QRect(0, 0, 2000, 500), 960).record(0x02FB, font).record(0x012D, {0}).record(0x0102, {1});
        QByteArray bytes;
        for (const QByteArray &r : records)
            bytes += r;
        // "II I" at (5, 5): three strokes, a space before the last.
        return render(load(wmf.records(bytes).record(0x0521, words16({4}) + "II I" + words16({50, 50})).bytes()));
    };
    const QList<int> plain = inkRuns(picture({}), 0, 49);
    const QList<int> spaced = inkRuns(picture(setup), 0, 49);
    QCOMPARE(plain.size(), 3);
    QCOMPARE(spaced.size(), 3);
    // One pixel either way allows for how each run's first dark column falls after rounding.
    for (qsizetype i = 0; i < 3; ++i)
        QVERIFY2(std::abs(spaced[i] - plain[i] - shifts[i]) <= 1,
            qPrintable(QStringLiteral("run %1 moved %2, expected %3").arg(i).arg(spaced[i] - plain[i]).arg(shifts[i])));
}

namespace {

// Red fills of the whole picture, more than a draw may make at the
// output's resolution, then a green mark: the mark shows only when the draw
// gets to its end.
QByteArray heavyThenMarked()
{
    // 20000 whole-picture rectangles cost more than a draw may at the output's resolution, so the
    // marker only shows when a draw gets to its end.
    Emf emf;
    emf.brush(1, rgb(255, 0, 0)).record(EmrSelectObject, {kNullPen});
    for (int i = 0; i < 20000; ++i)
        emf.record(EmrRectangle, {0, 0, 100, 50});
    return withMarker(emf);
}

} // namespace

// Found in review: the budget counted device pixels, so this picture drew
// whole on the screen at 96 dpi and lost its mark on paper at 300 dpi.
void TestMetafile::sameCutAtEveryResolution()
{
    const Picture picture = load(heavyThenMarked());
    const QImage screen = render(picture, 1);
    // At 300 / 96 = 3.125 device pixels a picture pixel, and antialiased, as on paper.
    const QImage paper = render(picture, 300.0 / 96.0, true);
    const QColor onScreen = screen.pixelColor(75, 37);
    // Picture pixel (75, 37)'s centre lands on (235.9, 117.2), device pixel (236, 117): the marker
    // must be there on paper exactly when it is on screen.
    const QColor onPaper = paper.pixelColor(QPointF(75.5 * 300 / 96, 37.5 * 300 / 96).toPoint());
    QCOMPARE(onScreen.name(), onPaper.name());
    // 10 x 3.125 = 31.25, so device pixel (31, 31) lies within picture pixel (10, 10).
    QCOMPARE(screen.pixelColor(10, 10).name(), paper.pixelColor(31, 31).name());
}

void TestMetafile::drawSaysWhetherItWasCutShort()
{
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    // The painter's image is never read, only the outcome each draw reports.
    QCOMPARE(load(heavyThenMarked()).draw(painter), DrawOutcome::CutShort);
    QCOMPARE(load(coveredRed(Emf())).draw(painter), DrawOutcome::Whole);
    QCOMPARE(load(coveredRed(Wmf())).draw(painter), DrawOutcome::Whole);
    // An empty picture has nothing to cut short, so it reports a whole draw.
    QCOMPARE(Picture().draw(painter), DrawOutcome::Whole);
}

// QTEST_MAIN makes the application object that the text cases' fonts need.
QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
