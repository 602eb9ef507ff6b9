// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// Hostile picture files: each is loaded and drawn once in a process of its
// own, as every output draws a card picture: prepared once for output (a
// metafile drawn into an image at 300 dots per inch), then composed into one
// frame of a page at 96, 300 and 600 dots per inch. Reports the
// load time, the draw time and the peak memory of the process, then the
// slowest draw and the largest peak. Files or folders named on the command
// line are measured instead of the built-in set (for example a fuzzer's
// corpus).
//
//   build/bench/hostile_pictures [file or folder ...]

#include "base/program_error.h"
#include "metafile_builders.h"
#include "picture/picture_loader.h"
#include "picture_bytes.h"
#include "sheet/font_substitutes.h"
#include "sheet/output_pictures.h"
#include "sheet/sheet_page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zarneko;
using namespace zarneko::test;

namespace {

// Each file is measured once at each of these resolutions, so every file costs three child
// processes and fills three rows of the table.
constexpr int kDpis[] = {96, 300, 600};
// The child arms an alarm of this many seconds, and the default action of SIGALRM ends it; the
// parent then shows that row as killed by that signal.
constexpr int kChildSeconds = 120; // a draw that takes longer is reported as such

// The name labels the row and is cut to 66 characters when printed. The file name is the one used
// in the temporary folder. The build function runs only when main writes the built-in set, so
// files named on the command line build nothing.
struct HostileFile
{
    const char *name;
    const char *fileName;
    std::function<QByteArray()> build;
};

// Concatenates `times` copies with a single reservation, which matters for the ten-million-record
// file. Zero times gives an empty array.
QByteArray repeated(const QByteArray &record, int times)
{
    QByteArray out;
    out.reserve(record.size() * times);
    for (int i = 0; i < times; ++i)
        out += record;
    return out;
}

// An enhanced metafile of the given records (each already with its type and size).
QByteArray emfOf(const QByteArray &records, quint16 handles = 16)
{
    // The handle count is the size of the object table the header declares. The default of 16
    // covers the brush at index 1 and the pen at index 2 used by most files, and the pattern file
    // passes 256 for its 200 brushes.
    return Emf().handles(handles).records(records).bytes();
}

QByteArray emfRecord(quint32 type, const QByteArray &payload)
{
    // The size field counts the 8 bytes of type and size as well as the payload. An empty payload
    // gives an 8-byte record, and five 32-bit values give 28.
    return ByteWriter().u32(type).u32(quint32(8 + payload.size())).bytes(payload).data();
}

QByteArray emfRecord(quint32 type, std::initializer_list<qint64> values)
{
    return emfRecord(type, words32(values));
}

// 16-bit points that run from the top of a 100 x 50 picture to its bottom and back.
QByteArray zigzag16(qint64 count)
{
    // Each point takes 4 bytes. x counts 0 to 99 and then starts again, and y alternates -10 and
    // 60, so the points overshoot the 50-unit height by 10 at both ends: (0,-10), (1,60), (2,-10)
    // and so on.
    ByteWriter out;
    for (qint64 i = 0; i < count; ++i)
        out.u16(int(i % 100)).u16(i % 2 ? 60 : -10);
    return out.data();
}

QByteArray zigzag32(qint64 count)
{
    // The same pattern as 32-bit pairs, 8 bytes a point, copied straight into an array sized up
    // front. For the 84 MB polyline this avoids growing a writer ten million times.
    QByteArray points(count * 8, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i) {
        const qint32 xy[2] = {qint32(i % 100), i % 2 ? 60 : -10};
        std::memcpy(points.data() + i * 8, xy, 8);
    }
    return points;
}

// Brush object 1, style 0 (solid), with colour 0x0000FF in the metafile's red-green-blue order,
// created and then selected.
const QByteArray kSolidRed = emfRecord(EmrCreateBrushIndirect, {1, 0, 0x0000FF, 0}) + emfRecord(EmrSelectObject, {1});
// Selecting the stock null pen leaves fills without an outline, so only the fill is measured.
const QByteArray kNullPenSelected = emfRecord(EmrSelectObject, {kNullPen});

QByteArray penOf(qint64 width)
{
    // Pen object 2, style 0, with the given width and colour 0xFF0000, created and then selected.
    return emfRecord(EmrCreatePen, {2, 0, width, 0, 0xFF0000}) + emfRecord(EmrSelectObject, {2});
}

// A run-length encoded 8-bit bitmap of the given size whose stream only ends it.
QByteArray rleInfo(int width, int height)
{
    // Compression 1 is 8-bit run-length encoding. Declared at 8192 x 8192, the bitmap covers
    // 67,108,864 one-byte pixels, all described by a two-byte stream.
    return dibInfo({.width = width,
        .height = height,
        .bitCount = 8,
        .compression = 1,
        .coloursUsed = 2,
        .palette = {qRgb(0, 128, 0), qRgb(255, 0, 0)},
        .pixels = QByteArray("\x00\x01", 2)});
}

QByteArray textOf(int length, QChar c)
{
    // A single text record at the origin holding `length` copies of `c`.
    return textW(QPoint(0, 0), QString(length, c));
}

QByteArray pngIconWithChunkPastTheEnd()
{
    // The fuzzer's icon: one PNG entry whose tEXt chunk after the image data
    // declares nearly 2 GB.
    return QByteArray::fromBase64(
        "AAABAAEAJRcAAAEAIACTAQAAFgAAAIlQTkcNChoKAAAADUlIRFIAAAAlAAAAFwgGAAAAjCyGpQAAAARnQU1BAACxjwv8YQUAAAAg"
        "Y0hSTQAAeiYAAICEAAD6AAAAgOgAAHUwAADqYAAAOpgAABdwnLpRPAAAAAZiS0dEAP8A/wD/oL2nkwAAAAd0SU1FB+oMDwUgHGHW"
        "1RUAAACXSURBVEjH7ZYxCgMxDATHYKTCKe8Jsv//w0tjjHAIpFASFa62WCHWKxhcgEswVUyUvumYaip0UUx16Zi65t3Mi7dU3E59"
        "s7PSDDCgbzqm/t6boUIW31FhKy3spSWqva2p/53Me66pHIFcU3kCwaDScgVyTeUJFI2EMC8SCWFeUiQ8cgWKRsJ9kPChVw4SDhLO"
        "L+Eg4QveE50VfrCYazNPdgAAJXRFWHRkYXRlOmNyZWF0ZQAyMDI2LTEyLTE1VDA1OjMyOjI4KzAwOjAwY7NbpQAAACV0RVh0ZGF0"
        "ZTptb2RpZnkAMjAyNi0xMi0xNVQwNTozMjoyOSswMDowMBLu4xkAAAAASUVORK5CYII=");
}

// Each entry is one way the loader or the drawing can be made to work hard. Only the last entry of
// the emf files, the busy picture, is an ordinary drawing, and it gives a scale for the rest.
std::vector<HostileFile> hostileSet()
{
    return {
        {"wmf: 65535 objects created", "objects.wmf",
            [] {
                Wmf wmf;
                // A table of 65535 object slots, each filled by one record of function 0x00F7,
                // which creates a palette object in WMF.
                wmf.objectTable(65535);
                for (int i = 0; i < 65535; ++i)
                    wmf.rawRecord(3, 0x00F7);
                return wmf.bytes();
            }},
        {"wmf: lowest object slot freed and taken again", "churn.wmf",
            [] {
                Wmf wmf;
                wmf.objectTable(65535);
                for (int i = 0; i < 65535; ++i)
                    wmf.rawRecord(3, 0x00F7);
                // Function 0x01F0 deletes object 0, and the next create takes that slot again,
                // 100000 times over a table that is otherwise full.
                for (int i = 0; i < 100000; ++i)
                    wmf.record(0x01F0, {0}).rawRecord(3, 0x00F7);
                return wmf.bytes();
            }},
        {"emf: one polyline of 84 MB", "polyline.emf",
            [] {
                // 84,000,000 / 8 = 10,500,000 points of 8 bytes each. The four zeros are the
                // bounds, followed by the point count.
                constexpr qint64 count = 84 * 1000 * 1000 / 8;
                return emfOf(penOf(1) + emfRecord(EmrPolyline, words32({0, 0, 0, 0, count}) + zigzag32(count)));
            }},
        {"emf: 20000 polygons over the whole picture", "polygons.emf",
            [] {
                // Four points from (-5,-5) to (105,55), which cover the 100 x 50 picture with 5
                // units to spare on every side.
                const QByteArray polygon
                    = emfRecord(EmrPolygon16, words32({0, 0, 0, 0, 4}) + words16({-5, -5, 105, -5, 105, 55, -5, 55}));
                return emfOf(kSolidRed + kNullPenSelected + repeated(polygon, 20000));
            }},
        {"wmf: 20000 polygons over the whole picture", "polygons.wmf",
            [] {
                Wmf wmf;
                // Function 0x0324 draws a polygon: a count of 4, then corners from (-10,-10) to
                // (1010,510).
                wmf.brush(0x0000FF).pen(0, 0, 5);
                for (int i = 0; i < 20000; ++i)
                    wmf.record(0x0324, {4, -10, -10, 1010, -10, 1010, 510, -10, 510});
                return wmf.bytes();
            }},
        {"emf: 20000 lines across the picture", "lines.emf",
            [] {
                // Each line is a diagonal from (0,0) to (100,50), drawn with a pen 2 units wide.
                const QByteArray line = emfRecord(EmrPolyline16, words32({0, 0, 0, 0, 2}) + words16({0, 0, 100, 50}));
                return emfOf(penOf(2) + repeated(line, 20000));
            }},
        {"emf: 5000 lines with a pen 40000 units wide", "widepen.emf",
            [] {
                const QByteArray line = emfRecord(EmrPolyline16, words32({0, 0, 0, 0, 2}) + words16({50, 20, 51, 21}));
                // Each line is one unit long, so nearly all the work lies in the pen's 40000-unit
                // width.
                return emfOf(penOf(40000) + repeated(line, 5000));
            }},
        {"emf: Bezier curve of a million points", "bezier.emf",
            [] {
                // A Bezier run needs 1 + 3n points: here 3 x 333,333 + 1 = 1,000,000 points make
                // 333,333 curves.
                constexpr qint64 count = 3 * 333333 + 1;
                return emfOf(penOf(3) + emfRecord(EmrPolyBezier16, words32({0, 0, 0, 0, count}) + zigzag16(count)));
            }},
        {"emf: poly-polygon of 200000 triangles", "polypolygon.emf",
            [] {
                // The header gives the polygon count (200,000) and the point total (600,000),
                // followed by one count of 3 per polygon.
                constexpr qint64 polygons = 200000;
                QByteArray counts;
                for (qint64 i = 0; i < polygons; ++i)
                    counts += words32({3});
                return emfOf(kSolidRed
                    + emfRecord(EmrPolyPolygon16,
                        words32({0, 0, 0, 0, polygons, polygons * 3}) + counts + zigzag16(polygons * 3)));
            }},
        {"emf: clip of 5000 rectangles brought back by 20000 RestoreDC", "cliprestore.emf",
            [] {
                QByteArray rects;
                for (int i = 0; i < 5000; ++i)
                    rects += words32({(i % 100), (i / 100), (i % 100) + 1, (i / 100) + 1});
                // The region header: size 32, type 1, 5000 rectangles of 16 bytes each, and bounds
                // of 0,0,100,50. The rectangles are one-unit squares laid out 100 to a row.
                const QByteArray region = words32({32, 1, 5000, 5000 * 16, 0, 0, 100, 50}) + rects;
                const QByteArray select = emfRecord(EmrExtSelectClipRgn, words32({region.size(), 5}) + region);
                // Each cycle restores the saved state holding the 5000-rectangle clip, saves it
                // again and draws a 2 x 2 rectangle, so the clip is brought back 20000 times.
                const QByteArray cycle = emfRecord(EmrRestoreDc, {-1}) + emfRecord(EmrSaveDc, {})
                    + emfRecord(EmrRectangle, {10, 10, 12, 12});
                return emfOf(kSolidRed + select + emfRecord(EmrSaveDc, {}) + repeated(cycle, 20000));
            }},
        {"emf: 4096 saved states, each with a clip of its own", "savedclips.emf",
            [] {
                QByteArray records;
                // Every save adds one more excluded square, so each of the 4096 saved states holds
                // a clip different from the one before.
                for (int i = 0; i < 4096; ++i)
                    records += emfRecord(EmrSaveDc, {})
                        + emfRecord(EmrExcludeClipRect, {i % 100, (i / 100) % 50, i % 100 + 1, (i / 100) % 50 + 1});
                return emfOf(kSolidRed + records + emfRecord(EmrRectangle, {0, 0, 100, 50}));
            }},
        {"emf: 300000 characters at an enormous size", "bigtext.emf",
            [] {
                // A negative height asks for a character height of a million units, object 1,
                // which is then selected for 300,000 characters.
                return emfOf(emfRecord(EmrExtCreateFontIndirectW, fontW(-1000000, QStringLiteral("Arial")))
                    + emfRecord(EmrSelectObject, {1}) + emfRecord(EmrExtTextOutW, textOf(300000, QChar('W'))));
            }},
        {"emf: 300000 characters at 12 pixels, 20 times", "longtext.emf",
            [] {
                // 20 records of 300,000 characters make six million characters in all, using a
                // character outside Latin-1.
                return emfOf(emfRecord(EmrExtCreateFontIndirectW, fontW(-12, QStringLiteral("Arial")))
                    + emfRecord(EmrSelectObject, {1})
                    + repeated(emfRecord(EmrExtTextOutW, textOf(300000, QChar(0x011F))), 20));
            }},
        {"emf: text of an enormous size in a path", "pathtext.emf",
            [] {
                // The same huge font, this time outlined into a path of 20000 glyphs that is then
                // filled.
                return emfOf(emfRecord(EmrExtCreateFontIndirectW, fontW(-1000000, QStringLiteral("Arial")))
                    + emfRecord(EmrSelectObject, {1}) + emfRecord(EmrBeginPath, {})
                    + emfRecord(EmrExtTextOutW, textOf(20000, QChar('g'))) + emfRecord(EmrEndPath, {})
                    + emfRecord(EmrFillPath, {0, 0, 0, 0}));
            }},
        {"emf: TransparentBlt of an RLE bitmap declared 8192 x 8192", "transparent.emf",
            [] {
                // Four records, each carrying a bitmap declared 8192 x 8192 whose stream only ends
                // it.
                return emfOf(
                    repeated(emfRecord(EmrTransparentBlt,
                                 blendRecord(0x00FF00, rleInfo(8192, 8192), QByteArray("\x00\x01", 2), {8192, 8192})),
                        4));
            }},
        {"emf: AlphaBlend of an RLE bitmap declared 8192 x 8192", "alpha.emf",
            [] {
                return emfOf(
                    repeated(emfRecord(EmrAlphaBlend,
                                 blendRecord(0x00800000, rleInfo(8192, 8192), QByteArray("\x00\x01", 2), {8192, 8192})),
                        20));
            }},
        {"emf: 20 bitmaps of 8192 x 8192 stretched", "stretch.emf",
            [] {
                // Twenty 8192 x 8192 sources, each stretched into the 100 x 50 picture.
                return emfOf(repeated(emfRecord(EmrStretchDiBits,
                                          stretchDiBits(QRect(0, 0, 100, 50), rleInfo(8192, 8192),
                                              QByteArray("\x00\x01", 2), QSize(8192, 8192))),
                    20));
            }},
        {"emf: 200 pattern brushes of 4096 x 4096", "patterns.emf",
            [] {
                QByteArray records;
                const QByteArray info = rleInfo(4096, 4096);
                // The values are the brush index, usage 0, the info's offset and size, the offset
                // of the bits, and 2 bytes of bits. Each brush is selected and then fills the
                // whole picture.
                for (int i = 1; i <= 200; ++i)
                    records += emfRecord(EmrCreateDibPatternBrushPt,
                                   words32({i, 0, 32, info.size(), 32 + info.size(), 2}) + info + "\x00\x01\x00\x00")
                        + emfRecord(EmrSelectObject, {i}) + emfRecord(EmrRectangle, {0, 0, 100, 50});
                return emfOf(records, 256);
            }},
        {"emf: 5000 hatched fills of the whole picture", "hatched.emf",
            [] {
                // Style 2 with hatch 5 gives a hatched brush, used for 5000 fills that each run
                // past every edge.
                return emfOf(emfRecord(EmrCreateBrushIndirect, {1, 2, 0x0000FF, 5}) + emfRecord(EmrSelectObject, {1})
                    + repeated(emfRecord(EmrRectangle, {-5, -5, 105, 55}), 5000));
            }},
        {"emf: 200 ellipses 4 million device pixels tall, their edge in view", "tallellipses.emf",
            [] {
                // Each ellipse spans 1,300,000 units from top to bottom, and only its left edge at
                // x 99 reaches the picture.
                return emfOf(repeated(emfRecord(EmrEllipse, {99, -650000, 5099, 650000}), 200));
            }},
        {"emf: 200 shaded triangles 2 million device pixels tall", "tallshades.emf",
            [] {
                // One vertex lies at y 650,000, far below a picture 50 units tall.
                return emfOf(
                    repeated(emfRecord(EmrGradientFill,
                                 gradientFill(2,
                                     {triVertex({0, 650000}, qRgb(255, 0, 0)), triVertex({100, 0}, qRgb(0, 0, 255)),
                                         triVertex({0, 48}, qRgb(0, 255, 0))},
                                     {{0, 1, 2}})),
                        200));
            }},
        {"emf: 20 arcs of a dashed pen 32767 units wide", "dashedarcs.emf",
            [] {
                // A geometric dashed pen 32767 units wide, then 20 records of type 55 over a 100 x
                // 25 box, starting from the point moved to.
                return emfOf(emfRecord(EmrExtCreatePen, {2, 0, 0, 0, 0, 0x00010001, 32767, 0, 0xFF0000, 0, 0})
                    + emfRecord(EmrSelectObject, {2}) + emfRecord(EmrMoveToEx, {0, 744})
                    + repeated(emfRecord(55, {0, 0, 100, 25, 0, 0, 0, 0}), 20));
            }},
        {"emf: 5000 ellipses of a billion units", "ellipses.emf",
            [] {
                return emfOf(penOf(1)
                    + repeated(emfRecord(EmrEllipse, {-1000000000, -1000000000, 1000000000, 1000000000}), 5000));
            }},
        {"emf: path of a million points, stroked and filled", "path.emf",
            [] {
                // A million points gathered into one path, stroked with a 3-unit pen and filled
                // red.
                constexpr qint64 count = 1000000;
                return emfOf(kSolidRed + penOf(3) + emfRecord(EmrBeginPath, {})
                    + emfRecord(EmrPolylineTo16, words32({0, 0, 0, 0, count}) + zigzag16(count))
                    + emfRecord(EmrEndPath, {}) + emfRecord(EmrStrokeAndFillPath, {0, 0, 0, 0}));
            }},
        {"emf: path of 10 million points gathered from 50 records", "bigpath.emf",
            [] {
                // 50 records of 200,000 points each make 10,000,000 points in a single path.
                constexpr qint64 count = 200000;
                return emfOf(kSolidRed + emfRecord(EmrBeginPath, {})
                    + repeated(emfRecord(EmrPolylineTo16, words32({0, 0, 0, 0, count}) + zigzag16(count)), 50)
                    + emfRecord(EmrEndPath, {}) + emfRecord(EmrFillPath, {0, 0, 0, 0}));
            }},
        {"emf: clip path of a million points", "clippath.emf",
            [] {
                constexpr qint64 count = 1000000;
                // The path becomes the clip with mode 1, and a single rectangle is then drawn
                // through it.
                return emfOf(kSolidRed + emfRecord(EmrBeginPath, {})
                    + emfRecord(EmrPolylineTo16, words32({0, 0, 0, 0, count}) + zigzag16(count))
                    + emfRecord(EmrEndPath, {}) + emfRecord(EmrSelectClipPath, {1})
                    + emfRecord(EmrRectangle, {0, 0, 100, 50}));
            }},
        {"emf: 100 region fills of 100000 rectangles", "regions.emf",
            [] {
                // 100000 squares of 2 x 2 on the 100 x 50 grid, the same 5000 positions repeated
                // 20 times.
                QByteArray rects;
                for (int i = 0; i < 100000; ++i)
                    rects += words32({i % 100, (i / 100) % 50, i % 100 + 2, (i / 100) % 50 + 2});
                const QByteArray region = words32({32, 1, 100000, 100000 * 16, 0, 0, 100, 50}) + rects;
                return emfOf(
                    kSolidRed + repeated(emfRecord(EmrPaintRgn, words32({0, 0, 0, 0, region.size()}) + region), 100));
            }},
        {"emf: 4 million pixels set one by one", "pixels.emf",
            [] {
                // All 4,000,000 pixels are set at the same point (5,5).
                return emfOf(repeated(emfRecord(EmrSetPixelV, {5, 5, 0x0000FF}), 4000000));
            }},
        {"emf: 10 million records that draw nothing", "nothing.emf",
            [] { return emfOf(repeated(emfRecord(9999, QByteArray()), 10000000)); }},
        {"emf: 2000 rectangles far beyond the page, a pen 32767 units wide", "farpen.emf",
            [] {
                return emfOf(emfRecord(EmrCreatePen, {2, 0x804, 0x7FFF, 0, 0xFF0000}) + emfRecord(EmrSelectObject, {2})
                    + repeated(emfRecord(EmrRectangle, {0x01000100, -0x7FFF8000, 0x7FFFFFFF, 0x7FFFFFFF}), 2000));
            }},
        {"emf: 2000 long lines of a wide pen with its own tiny dashes", "dashes.emf",
            [] {
                // A pen 3 units wide whose own dash entries, the last two values, are 1 and 1. The
                // lines run 60000 units from end to end and cross the picture at y 25.
                const QByteArray pen
                    = emfRecord(EmrExtCreatePen, words32({2, 0, 0, 0, 0, 0x10207, 3, 0, 0xFF, 0, 2, 1, 1}))
                    + emfRecord(EmrSelectObject, {2});
                return emfOf(pen
                    + repeated(
                        emfRecord(EmrPolyline16, words32({0, 0, 0, 0, 2}) + words16({-30000, 25, 30000, 25})), 2000));
            }},
        {"wmf: 2000 poly-polygons of 4000 crossing lines", "polypolygon.wmf",
            [] {
                Wmf wmf;
                wmf.brush(0x0000FF).pen(0, 0, 5);
                // Function 0x0538 takes a polygon count (2) and the point count of each (2000).
                // The 4000 points then jump between x values 37 apart while y alternates -100 and
                // 600, so the edges cross over and over.
                QByteArray payload = words16({2, 2000, 2000});
                for (int i = 0; i < 4000; ++i)
                    payload += words16({(i * 37) % 1000, i % 2 ? 600 : -100});
                for (int i = 0; i < 2000; ++i)
                    wmf.record(0x0538, payload);
                return wmf.bytes();
            }},
        {"emf: a busy ordinary picture: 3000 shapes, 500 lines of text, 5 bitmaps", "busy.emf",
            [] {
                QByteArray r = emfRecord(EmrExtCreateFontIndirectW, fontW(-12, QStringLiteral("Liberation Sans")))
                    + emfRecord(EmrSelectObject, {3}) + emfRecord(EmrSetBkMode, {1});
                for (int i = 0; i < 3000; ++i) {
                    // Positions and radii come from i, so the 3000 shapes scatter over the
                    // picture. Each shape creates and selects its own brush and pen, as a drawing
                    // program would.
                    const int x = (i * 37) % 100, y = (i * 53) % 50, radius = 1 + i % 6;
                    r += emfRecord(EmrCreateBrushIndirect, {1, 0, qint64((i * 2654435761u) & 0xFFFFFF), 0})
                        + emfRecord(EmrSelectObject, {1}) + emfRecord(EmrCreatePen, {2, 0, 1 + i % 3, 0, 0})
                        + emfRecord(EmrSelectObject, {2});
                    r += emfRecord(i % 2 ? EmrEllipse : EmrRectangle, {x - radius, y - radius, x + radius, y + radius});
                }
                for (int i = 0; i < 500; ++i)
                    r += emfRecord(EmrExtTextOutW,
                        textW(QPoint((i * 41) % 90, (i * 17) % 45), QStringLiteral("Yılbaşı tombalası %1").arg(i)));
                DibSpec spec;
                spec.width = 256;
                spec.height = 256;
                // A 256 x 256 bitmap of 24 bits, 196,608 bytes of one value, stretched five times
                // into 18 x 18 frames.
                spec.pixels = QByteArray(256 * 256 * 3, '\x40');
                for (int i = 0; i < 5; ++i)
                    r += emfRecord(EmrStretchDiBits,
                        stretchDiBits(QRect(i * 20, 10, 18, 18), dibInfo(spec), spec.pixels, QSize(256, 256)));
                return emfOf(r);
            }},
        {"ico: the fuzzer's PNG entry with a chunk past its end", "finding.ico", pngIconWithChunkPastTheEnd},
        {"ico: PNG entry of 6000 x 6000, 32 bits", "large.ico",
            [] {
                // A real 6000 x 6000 image: 36 million pixels, 144 MB once decoded at 32 bits.
                QImage image(6000, 6000, QImage::Format_ARGB32);
                image.fill(qRgba(0, 0, 255, 200));
                return iconFile({pngBytes(image)});
            }},
        {"ico: PNG entry declared 8192 x 8192 with no pixels", "bigpng.ico",
            [] {
                QByteArray png = pngBytes(QImage(4, 4, QImage::Format_ARGB32));
                // In a PNG the header's width and height are the 8 bytes from offset 16. Both are
                // rewritten big-endian as 0x2000, that is 8192, while the pixel data stays that of
                // a 4 x 4 image.
                png.replace(16, 8, ByteWriter().u8(0).u8(0).u8(0x20).u8(0).u8(0).u8(0).u8(0x20).u8(0).data());
                return iconFile({png});
            }},
        {"bmp: 253-byte RLE4 bitmap declared 2554 x 18803, cut short", "short.bmp",
            [] {
                // Compression 2 is 4-bit run-length encoding, with 16 palette entries of one
                // green.
                DibSpec spec {.width = 2554,
                    .height = 18803,
                    .bitCount = 4,
                    .compression = 2,
                    .coloursUsed = 16,
                    .palette = QList<QRgb>(16, qRgb(0, 128, 0)),
                    .pixels = {}};
                // The file is 14 bytes of file header, then the info, then the pixels. Four-byte
                // pieces are added until that total reaches 253, and the truncation then cuts it
                // to exactly 253 bytes.
                while (14 + dibInfo(spec).size() + spec.pixels.size() < 253)
                    spec.pixels += QByteArray("\xFF\x12\x00\x00", 4); // runs and row ends, never the end
                spec.pixels.truncate(253 - 14 - dibInfo(spec).size());
                return bmpFile(spec);
            }},
        {"bmp: RLE bitmap declared 8192 x 8192", "big.bmp",
            [] {
                return bmpFile(DibSpec {.width = 8192,
                    .height = 8192,
                    .bitCount = 8,
                    .compression = 1,
                    .coloursUsed = 2,
                    .palette = {qRgb(0, 128, 0), qRgb(255, 0, 0)},
                    .pixels = QByteArray("\x00\x01", 2)});
            }},
    };
}

// One row of the table. The outcome stays "?" when the pipe cannot be made.
struct Measure
{
    QString name;
    int dpi = 0;
    double loadMs = 0;
    double drawMs = 0;
    double peakMb = 0;
    QString outcome;
};

// The child's work: load the file and draw it once into one frame of a page.
int drawOnce(const QString &path, int dpi, int argc, char **argv)
{
    // The alarm is armed before the application starts, so the limit covers the child's whole
    // life.
    alarm(kChildSeconds);
    QGuiApplication app(argc, argv);
    // Called before loading, so text in the picture finds its fonts through the same substitutes
    // the page composition uses.
    registerFontSubstitutes();
    QElapsedTimer timer;
    timer.start();
    Picture picture;
    QString outcome = QStringLiteral("drawn");
    // A load that fails still goes on to compose the page with an empty picture. The row then
    // shows the error message, and the load time includes the failure.
    try {
        picture = loadPicture(path);
    } catch (const ProgramError &error) {
        outcome = error.message();
    }
    const double loadMs = timer.nsecsElapsed() / 1e6;
    // An A4 page: at 96 dpi it is 794 x 1123 pixels, at 300 dpi 2480 x 3508, and at 600 dpi 4961 x
    // 7016.
    const int width = qRound(210 / 25.4 * dpi);
    const int height = qRound(297 / 25.4 * dpi);
    QImage page(width, height, QImage::Format_RGB32);
    // 300 dpi gives 11811 dots a metre, so the painter measures the page at the chosen resolution.
    page.setDotsPerMeterX(qRound(dpi / 0.0254));
    page.setDotsPerMeterY(qRound(dpi / 0.0254));
    page.fill(Qt::white);
    SheetPage sheet;
    timer.restart();
    // As every output makes its pages: the picture prepared once for output
    // (a metafile drawn into an image), then the page composed.
    const OutputPictures prepared = outputPictures({{QStringLiteral("QRImage1"), picture}});
    sheet.pictures = prepared.pictures;
    if (prepared.cutShort)
        outcome = QStringLiteral("drawn, cut short");
    {
        // The painter lives in its own scope so that it ends, and finishes its work, before the
        // draw time is read.
        QPainter painter(&page);
        composePage(painter, sheet);
    }
    const double drawMs = timer.nsecsElapsed() / 1e6;
    // A single line of load time, draw time and outcome for the parent to read. The outcome may
    // contain spaces, and the parent rejoins it from the third field on.
    std::printf("%.1f %.1f %s\n", loadMs, drawMs, qPrintable(outcome));
    return 0;
}

Measure measure(const QString &self, const QString &name, const QString &path, int dpi)
{
    // Zero times and a "?" outcome are what a row shows when no child could be started.
    Measure m {name, dpi, 0, 0, 0, QStringLiteral("?")};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return m;
    const pid_t child = fork();
    if (child == 0) {
        // The child's standard output goes into the pipe. The program then starts afresh with
        // `--draw`, so each draw has a process of its own and its peak memory is its alone.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        const QByteArray exe = self.toLocal8Bit(), file = path.toLocal8Bit(), dots = QByteArray::number(dpi);
        execl(exe.constData(), exe.constData(), "--draw", file.constData(), dots.constData(), nullptr);
        // Reached only if the exec fails. `_exit` skips the exit handlers and stdio buffers the
        // child copied from the parent.
        _exit(127);
    }
    // The parent closes its write end so that the read below sees end of file once the child is
    // gone.
    close(pipeEnds[1]);
    QByteArray output;
    char buffer[4096];
    // Everything the child writes is read before waiting, so a child with a lot to say cannot
    // stall on a full pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage {};
    // `wait4` returns the usage of this child alone. `ru_maxrss` is given in kilobytes here, so
    // dividing by 1024 yields MB.
    wait4(child, &status, 0, &usage);
    m.peakMb = usage.ru_maxrss / 1024.0;
    const QList<QByteArray> fields = output.trimmed().split(' ');
    // Times count only after a normal exit with status 0 and at least three fields. Otherwise they
    // stay zero.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fields.size() >= 3) {
        m.loadMs = fields[0].toDouble();
        m.drawMs = fields[1].toDouble();
        m.outcome = QString::fromUtf8(output.trimmed().split(' ').mid(2).join(' '));
    } else {
        // A signal covers both the alarm after kChildSeconds and a crash. Any other exit is
        // reported as failed.
        m.outcome = WIFSIGNALED(status) ? QStringLiteral("killed by signal %1").arg(WTERMSIG(status))
                                        : QStringLiteral("failed");
    }
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment is kept. Otherwise drawing goes to the offscreen
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Child mode is checked first, before the temporary folder or any files are made.
    if (argc == 4 && QByteArray(argv[1]) == "--draw")
        return drawOnce(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argc, argv);

    // The program's own path is read from `/proc/self/exe`, so that measure can start the program
    // again.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // The built files live here and go away with the folder when main returns.
    QTemporaryDir dir;
    QList<QPair<QString, QString>> files; // name, path
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            const QString arg = QString::fromLocal8Bit(argv[i]);
            // Only the plain files directly inside a folder are taken, sorted by name. Subfolders
            // are not entered.
            if (QFileInfo(arg).isDir()) {
                for (const QFileInfo &info : QDir(arg).entryInfoList(QDir::Files, QDir::Name))
                    files.append({info.fileName(), info.absoluteFilePath()});
            } else {
                files.append({QFileInfo(arg).fileName(), QFileInfo(arg).absoluteFilePath()});
            }
        }
    } else {
        // A first row with path "none" measures the page with no picture, the cost to set against
        // every row below it.
        files.append({QStringLiteral("(empty picture: the page alone)"), QStringLiteral("none")});
        for (const HostileFile &hostile : hostileSet()) {
            const QString path = dir.filePath(QString::fromLatin1(hostile.fileName));
            QFile file(path);
            const QByteArray bytes = hostile.build();
            // A file that cannot be written in full stops the whole run.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            files.append({QString::fromLatin1(hostile.name), path});
        }
    }

    std::printf("%-66s %5s %9s %9s %8s  %s\n", "file", "dpi", "load ms", "draw ms", "peak MB", "outcome");
    // Both start at zero. Any row with a larger sum or peak replaces them, and if none does, the
    // summary shows an empty name at 0 dpi.
    Measure slowest, largest;
    for (const auto &[name, path] : files) {
        for (const int dpi : kDpis) {
            const Measure m = measure(self, name, path, dpi);
            std::printf("%-66s %5d %9.1f %9.1f %8.1f  %s\n", qPrintable(name.left(66)), dpi, m.loadMs, m.drawMs,
                m.peakMb, qPrintable(m.outcome));
            // Flushed after each row so that results appear while later children are still
            // running.
            std::fflush(stdout);
            // Rows are ranked by load and draw time together.
            if (m.loadMs + m.drawMs > slowest.loadMs + slowest.drawMs)
                slowest = m;
            if (m.peakMb > largest.peakMb)
                largest = m;
        }
    }
    std::printf("\nslowest load and draw: %.1f ms + %.1f ms, %s at %d dpi\n", slowest.loadMs, slowest.drawMs,
        qPrintable(slowest.name), slowest.dpi);
    std::printf("largest peak memory: %.1f MB, %s at %d dpi\n", largest.peakMb, qPrintable(largest.name), largest.dpi);
    return 0;
}
