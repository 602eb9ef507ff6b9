// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "base/program_error.h"
#include "picture/picture_file_type.h"
#include "picture/picture_limits.h"
#include "picture/picture_loader.h"
#include "picture_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace zarneko;
using namespace zarneko::test;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(192, 192, 192);

QByteArray bgr(QRgb colour)
{
    return ByteWriter().u8(qBlue(colour)).u8(qGreen(colour)).u8(qRed(colour)).data();
}

// Zero pixels, as many bytes as the header promises.
DibSpec filled(DibSpec spec)
{
    // Rows are padded to whole 32-bit words, so the stride rounds the row's bit count up to a
    // multiple of 32 and converts it to bytes. For example, width 3 at 24 bits gives (72 + 31) /
    // 32 * 4 = 12 bytes (9 pixel bytes and 3 padding), and width 9 at 1 bit gives 4 bytes.
    const qsizetype stride = (qsizetype(spec.width) * spec.bitCount + 31) / 32 * 4;
    // The absolute value lets a negative (top-down) height get the same byte count as its
    // bottom-up twin.
    spec.pixels = QByteArray(stride * std::abs(spec.height), '\0');
    return spec;
}

DibSpec rgb24(qint32 width, qint32 height)
{
    return filled({.width = width, .height = height, .bitCount = 24});
}

DibSpec indexed(quint16 bitCount, qint32 width, qint32 height, QList<QRgb> palette)
{
    return filled({.width = width, .height = height, .bitCount = bitCount, .palette = std::move(palette)});
}

// 2 x 2, 24 bits: stored rows are (red, green) then (blue, grey).
DibSpec twoRows(qint32 height)
{
    // Rows are listed in stored order. With a positive height the first stored row is the bottom
    // one on screen; with a negative height it is the top one. The pixel tests check both cases.
    return {.width = 2, .height = height, .pixels = rows({bgr(kRed) + bgr(kGreen), bgr(kBlue) + bgr(kGrey)})};
}

// 4 x 2, run-length encoded over a red/green/blue palette.
DibSpec rle8(QByteArray stream)
{
    // Three colours and a 4 x 2 frame keep every run short. Index 0 (red) is the colour of any
    // pixel the stream never writes, as the pixels table expects.
    return {.width = 4,
        .height = 2,
        .bitCount = 8,
        .compression = 1,
        .coloursUsed = 3,
        .palette = {kRed, kGreen, kBlue},
        .pixels = std::move(stream)};
}

DibSpec rle4(QByteArray stream)
{
    return {.width = 4,
        .height = 2,
        .bitCount = 4,
        .compression = 2,
        .coloursUsed = 3,
        .palette = {kRed, kGreen, kBlue},
        .pixels = std::move(stream)};
}

// Builds a single pixel whose channels come from masks. The header size picks the header variant
// (40, 52, 56, 108 or 124 in the rows below), so the same masks are exercised in each layout.
DibSpec bitFields(quint16 bitCount, quint32 headerSize, std::array<quint32, 4> masks, QByteArray pixels)
{
    return {.headerSize = headerSize,
        .width = 1,
        .height = 1,
        .bitCount = bitCount,
        .compression = 3,
        .masks = masks,
        .pixels = row(std::move(pixels))};
}

QByteArray le16(int value)
{
    return ByteWriter().u16(value).data();
}

QByteArray le32(quint32 value)
{
    return ByteWriter().u32(value).data();
}

// Takes the array by value, so the caller's copy is untouched. `at` must lie inside `bytes`.
QByteArray withByte(QByteArray bytes, qsizetype at, char value)
{
    bytes[at] = value;
    return bytes;
}

// A square 4-bit icon image of one colour; its AND mask makes the top-left pixel transparent.
QByteArray iconImage4(QRgb colour, qint32 size = 2)
{
    // Palette index 1 is the icon's colour, and filling every byte with 0x11 sets both nibbles of
    // each byte to it.
    DibSpec spec = indexed(4, size, size, {kBlack, colour});
    spec.coloursUsed = 2;
    spec.pixels.fill(0x11);
    // The AND mask is 1 bit a pixel with rows padded to 32 bits. For size 2 that is 4 bytes a row
    // and 8 in all. The byte at (size - 1) * 4 begins the last stored row, and its top bit 0x80 is
    // that row's first pixel.
    QByteArray mask(((size + 31) / 32) * 4 * size, '\0');
    mask[(size - 1) * ((size + 31) / 32) * 4] = char(0x80); // last stored row is the top
    return iconDib(spec, mask);
}

QByteArray iconImage32(QRgb colour, qint32 size, int alpha)
{
    // Each pixel is stored as blue, green, red, then the alpha byte. The AND mask stays all zero,
    // so only alpha can make a pixel transparent.
    DibSpec spec {.width = size, .height = size, .bitCount = 32};
    for (int i = 0; i < size * size; ++i)
        spec.pixels += bgr(colour) + char(alpha);
    // The mask size for size 8 is 4 * 8 = 32 bytes, and for size 2 it is 4 * 2 = 8. The cut-mask
    // rows below rely on these numbers.
    return iconDib(spec, QByteArray(((size + 31) / 32) * 4 * size, '\0'));
}

QByteArray pngOf(QRgb colour, int width, int height)
{
    // ARGB32 with a colour from qRgb gives an opaque image, so any transparency in a test comes
    // from the loader, not from the PNG.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytes(image);
}

// A 2 x 1 bitmap with an alpha mask in a header of the given size: a
// transparent red pixel, then an opaque blue one.
QByteArray transparentThenOpaque(quint32 headerSize)
{
    // The fourth mask is the alpha mask. Because one pixel has non-zero alpha, the all-zero-alpha
    // rule does not apply, and the first pixel stays transparent.
    DibSpec spec = bitFields(32, headerSize, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {});
    spec.width = 2;
    spec.pixels = le32(0x00FF0000) + le32(0xFF0000FF);
    return bmpFile(spec);
}

// A PNG entry whose header reads well and whose image data is noise.
QByteArray brokenPng(int width, int height)
{
    const QByteArray png = pngOf(kGreen, width, height);
    // The first 33 bytes are the 8-byte PNG signature plus the 25-byte IHDR chunk (length, type,
    // 13 data bytes, CRC), so the header still parses while every later chunk is garbage.
    return png.left(33) + QByteArray(png.size() - 33, '\x55');
}

// A 32-bit icon image whose AND mask is cut `missing` bytes short.
QByteArray iconImage32CutMask(QRgb colour, qint32 size, qsizetype missing)
{
    // For size 8 the mask is 32 bytes. Cutting 4 bytes shortens the mask, cutting 32 removes it
    // entirely, and cutting 33 also removes the last colour byte.
    return iconImage32(colour, size, 255).chopped(missing);
}

// A 253-byte RLE4 bitmap that declares 2554 x 18803 pixels: runs and row
// ends, and the file ends before the end-of-bitmap marker.
QByteArray shortRle4()
{
    // 2554 x 18803 is 48,022,862 pixels, under the 8193 x 8192 case that is refused. The declared
    // size therefore passes, and only the short stream can fail it.
    DibSpec spec {.width = 2554,
        .height = 18803,
        .bitCount = 4,
        .compression = 2,
        .coloursUsed = 16,
        .palette = QList<QRgb>(16, kGreen)};
    // Appends 4-byte groups until the file reaches at least 253 bytes. The truncation then trims
    // it to exactly 253, so the stream may end in the middle of a group.
    while (14 + dibInfo(spec).size() + spec.pixels.size() < 253)
        spec.pixels += QByteArray("\xFF\x12\x00\x00", 4);
    spec.pixels.truncate(253 - 14 - dibInfo(spec).size());
    return bmpFile(spec);
}

} // namespace

// Table-driven tests of loadPicture and pictureExtension. Every fixture is written into one
// temporary folder before it is loaded.
class TestPictureLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void extension_data();
    void extension();
    void outcome_data();
    void outcome();
    void pixels_data();
    void pixels();
    void checkedInFixtures_data();
    void checkedInFixtures();
    void nonRegularFileIsRefused_data();
    void nonRegularFileIsRefused();
    void oversizedFileIsRefused_data();
    void oversizedFileIsRefused();

private:
    QString write(const QString &fileName, const QByteArray &content);

    // Shared by every row. Rows that reuse a name such as "a.bmp" overwrite the previous file,
    // because write opens it WriteOnly, which truncates.
    QTemporaryDir m_dir;
};

void TestPictureLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestPictureLoader::write(const QString &fileName, const QByteArray &content)
{
    const QString path = m_dir.filePath(fileName);
    QFile file(path);
    // A fixture that cannot be written stops the whole run. Letting the test continue would load a
    // stale or empty file and report a misleading result.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    file.close(); // written out before it is copied
    // Seeds for the fuzz targets: the fixtures of this table, when asked for.
    const QString dumpDir = qEnvironmentVariable("ZARNEKO_FIXTURE_DUMP");
    // The data tag goes in front of the file name because many rows share the name "a.bmp".
    // QFile::copy does not overwrite an existing target, and its result is ignored.
    if (!dumpDir.isEmpty())
        QFile::copy(path, QDir(dumpDir).filePath(QString::fromLatin1(QTest::currentDataTag()) + '.' + fileName));
    return path;
}

void TestPictureLoader::extension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");

    QTest::newRow("plain") << "card.bmp"
                           << "bmp";
    QTest::newRow("written case kept") << "CARD.BmP"
                                       << "BmP";
    QTest::newRow("last dot counts") << "card.v2.ico"
                                     << "ico";
    QTest::newRow("no dot") << "card"
                            << "";
    QTest::newRow("ends with dot") << "card."
                                   << "";
    QTest::newRow("empty name") << ""
                                << "";
    // The remaining rows show that '/', '\\' and ':' all end the search for a dot, so a dot inside
    // a folder name never yields an extension. A leading dot in the last part does count.
    QTest::newRow("dot only in folder") << "/home/pics.old/card"
                                        << "";
    QTest::newRow("dot only before backslash") << "C:\\pics.old\\card"
                                               << "";
    QTest::newRow("dot only before colon") << "pics.old:card"
                                           << "";
    QTest::newRow("after backslash") << "C:\\pics\\card.wmf"
                                     << "wmf";
    QTest::newRow("hidden-style name") << "/tmp/.emf"
                                       << "emf";
}

void TestPictureLoader::extension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    // The extension comes back in the case it was written; any case folding is left to the caller.
    QCOMPARE(pictureExtension(fileName), extension);
}

void TestPictureLoader::outcome_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size"); // of the loaded picture, when no message
    QTest::addColumn<QString>("message");

    // A good row expects no message and the given size. QSize(0, 0) means the picture loads as
    // empty rather than failing.
    const auto good = [](const char *tag, const char *name, const QByteArray &content, QSize size) {
        QTest::newRow(tag) << QString::fromLatin1(name) << true << content << size << QString();
    };
    // A bad row expects a ProgramError with exactly this text. QSize() is never compared, because
    // the exception skips the size checks.
    const auto bad = [](const char *tag, const char *name, const QByteArray &content, const char *message) {
        QTest::newRow(tag) << QString::fromLatin1(name) << true << content << QSize() << QString::fromLatin1(message);
    };
    const char *bitmapNotValid = "Bitmap image is not valid";
    const char *iconNotValid = "Icon image is not valid";
    const char *readError = "Stream read error";

    // Names and extensions.
    QTest::newRow("no extension, no file") << "missing" << false << QByteArray() << QSize(0, 0) << QString();
    // A name without an extension is not an error. It gives an empty picture even when the file
    // holds a valid bitmap, and the "no file" row shows the file is not even opened.
    good("no extension, file exists", "card", bmpFile(rgb24(3, 2)), QSize(0, 0));
    good("name ends with a dot", "card.", bmpFile(rgb24(3, 2)), QSize(0, 0));
    good("upper-case extension", "CARD.BMP", bmpFile(rgb24(3, 2)), QSize(3, 2));
    bad("jpg refused", "card.jpg", QByteArray("\xFF\xD8\xFF"), "Unknown picture file extension (.jpg)");
    // The content is empty, yet the message names the extension. This shows the extension is
    // checked before anything is read, and that it is reported in its written case.
    bad("extension as written", "card.JpEg", QByteArray(), "Unknown picture file extension (.JpEg)");
    // A missing file with a known extension reports the full path it tried.
    QTest::newRow("missing bmp") << "missing.bmp" << false << QByteArray() << QSize()
                                 << m_dir.filePath("missing.bmp").prepend("Cannot open file ");

    // Bitmap variants.
    good("core 1 bit", "a.bmp",
        bmpFile(filled({.headerSize = 12, .width = 9, .height = 3, .bitCount = 1, .palette = {kBlack, kWhite}})),
        QSize(9, 3));
    // The rows with header size 12 are the core headers, whose colour table has 3-byte entries.
    // They cover every bit count the loader accepts there. The 16-bit core row further down is
    // refused.
    good("core 4 bits", "a.bmp",
        bmpFile(filled({.headerSize = 12, .width = 3, .height = 2, .bitCount = 4, .palette = QList<QRgb>(16, kRed)})),
        QSize(3, 2));
    good("core 8 bits", "a.bmp",
        bmpFile(filled({.headerSize = 12, .width = 3, .height = 2, .bitCount = 8, .palette = QList<QRgb>(256, kRed)})),
        QSize(3, 2));
    good("core 24 bits", "a.bmp", bmpFile(filled({.headerSize = 12, .width = 5, .height = 4, .bitCount = 24})),
        QSize(5, 4));
    // Width 33 at 1 bit needs (33 + 31) / 32 * 4 = 8 bytes a row, so each row crosses a 32-bit
    // word boundary.
    good("info 1 bit", "a.bmp", bmpFile(indexed(1, 33, 2, {kBlack, kWhite})), QSize(33, 2));
    // coloursUsed 3 makes the table shorter than the 16 entries that 4 bits could address.
    good("info 4 bits, short table", "a.bmp", bmpFile([] {
        DibSpec spec = indexed(4, 5, 2, {kRed, kGreen, kBlue});
        spec.coloursUsed = 3;
        return spec;
    }()),
        QSize(5, 2));
    good("info 8 bits", "a.bmp", bmpFile(indexed(8, 7, 3, QList<QRgb>(256, kBlue))), QSize(7, 3));
    good("info 16 bits", "a.bmp", bmpFile(filled({.width = 3, .height = 3, .bitCount = 16})), QSize(3, 3));
    // 520 * 3 = 1560 bytes a row, already a multiple of 4. This size checks a larger frame with no
    // padding.
    good("info 24 bits", "a.bmp", bmpFile(rgb24(520, 229)), QSize(520, 229));
    good("info 32 bits", "a.bmp", bmpFile(filled({.width = 4, .height = 1, .bitCount = 32})), QSize(4, 1));
    good("info bit fields 565", "a.bmp", bmpFile(bitFields(16, 40, {0xF800, 0x07E0, 0x001F, 0}, le16(0))), QSize(1, 1));
    good("V2 bit fields, masks in the header", "a.bmp",
        bmpFile(bitFields(16, 52, {0xF800, 0x07E0, 0x001F, 0}, le16(0))), QSize(1, 1));
    good("V3 bit fields with alpha", "a.bmp",
        bmpFile(bitFields(32, 56, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, le32(0x80FF0000))), QSize(1, 1));
    // The alpha mask shares its low byte with the blue mask, so the masks overlap and the header
    // is refused.
    bad("V3 masks that overlap", "a.bmp", bmpFile(bitFields(32, 56, {0xFF0000, 0xFF00, 0xFF, 0xFF0000FF}, le32(0))),
        bitmapNotValid);
    // 14 + 50 keeps the file header and cuts the 56-byte info header 6 bytes short.
    bad("V3 header cut", "a.bmp", bmpFile(bitFields(32, 56, {}, {})).left(14 + 50), readError);
    good("V4 bit fields with alpha", "a.bmp",
        bmpFile(bitFields(32, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, le32(0x80FF0000))), QSize(1, 1));
    good("V5 24 bits", "a.bmp", bmpFile([] {
        DibSpec spec = rgb24(6, 5);
        spec.headerSize = 124;
        return spec;
    }()),
        QSize(6, 5));
    good("top-down", "a.bmp", bmpFile(twoRows(-2)), QSize(2, 2));
    good("RLE8", "a.bmp", bmpFile(rle8(QByteArray("\x04\x01\x00\x00\x02\x02\x00\x01", 8))), QSize(4, 2));
    good("RLE4", "a.bmp", bmpFile(rle4(QByteArray("\x04\x12\x00\x00\x00\x01", 6))), QSize(4, 2));
    // Both clipped cases load: a run longer than the row, and a delta past the last row, do not
    // make the file invalid.
    good("RLE run past the row end is clipped", "a.bmp", bmpFile(rle8(QByteArray("\xFF\x01\x00\x01", 4))), QSize(4, 2));
    good("RLE delta past the last row is clipped", "a.bmp",
        bmpFile(rle8(QByteArray("\x00\x02\x01\x09\x02\x00\x00\x01", 8))), QSize(4, 2));
    good("palette index past the table", "a.bmp", bmpFile([] {
        DibSpec spec = indexed(8, 2, 1, {kRed});
        spec.coloursUsed = 1;
        spec.pixels = row("\xC8\xFF");
        return spec;
    }()),
        QSize(2, 1));
    // A pixel offset of 0 is taken to mean the pixels follow straight after the colour table.
    good("pixel offset 0 means after the table", "a.bmp", bmpFile(indexed(1, 2, 2, {kRed, kBlue}), 0), QSize(2, 2));
    good(
        "gap before the pixels", "a.bmp",
        [] {
            DibSpec spec = twoRows(2);
            // The offset points 10 bytes past the header, and the insert fills those 10 bytes with
            // 0x7F. A loader that ignored the offset would read the filler as pixels.
            QByteArray file = bmpFile(spec, 14 + 40 + 10);
            return file.insert(14 + 40, QByteArray(10, '\x7F'));
        }(),
        QSize(2, 2));

    // Bitmap failures.
    bad("zero bytes", "empty.bmp", QByteArray(), readError);
    // Files shorter than the 14-byte file header fail with a read error even when their bytes are
    // not a bitmap. Only a complete header gets the signature check and "not valid".
    bad("one byte", "a.bmp", QByteArray("B"), readError);
    // Found in review: a file shorter than its header said "not valid" when it did not start like a bitmap.
    bad("five bytes that are no bitmap", "a.bmp", QByteArray("GIF89"), readError);
    bad("thirteen bytes that are no bitmap", "a.bmp", QByteArray(13, 'x'), readError);
    bad("whole file header that is no bitmap", "a.bmp", QByteArray(14, 'x'), bitmapNotValid);
    bad("file header only", "a.bmp", bmpFile(rgb24(2, 2)).left(14), readError);
    bad("info header cut", "a.bmp", bmpFile(rgb24(2, 2)).left(30), readError);
    // 14 + 40 + 100 cuts the 256-entry table (1024 bytes) after 100 bytes.
    bad("colour table cut", "a.bmp", bmpFile(indexed(8, 2, 2, QList<QRgb>(256, kRed))).left(14 + 40 + 100), readError);
    bad("pixels one byte short", "a.bmp", bmpFile(rgb24(3, 3)).chopped(1), readError);
    // An offset of 4096 points past the end of a file of about 70 bytes.
    bad("pixel offset past the end", "a.bmp", bmpFile(rgb24(2, 2), 4096), readError);
    bad("RLE without end marker", "a.bmp", bmpFile(rle8(QByteArray("\x04\x01\x00\x00", 4))), readError);
    bad("RLE absolute run cut", "a.bmp", bmpFile(rle8(QByteArray("\x00\x04\x01\x02", 4))), readError);
    bad("RLE delta cut", "a.bmp", bmpFile(rle8(QByteArray("\x00\x02\x01", 3))), readError);
    bad("PNG named bmp", "a.bmp", pngOf(kRed, 4, 4), bitmapNotValid);
    bad("icon named bmp", "a.bmp", iconFile({iconImage4(kRed)}), bitmapNotValid);
    // Byte 14 is the low byte of the info header's size field. Setting it to 64 gives a header
    // size the loader refuses.
    bad("OS/2 2.x header size 64", "a.bmp", withByte(bmpFile(rgb24(2, 2)), 14, 64), bitmapNotValid);
    bad("2 bits a pixel", "a.bmp", bmpFile(indexed(2, 2, 2, {kRed, kRed, kRed, kRed})), bitmapNotValid);
    bad("16 bits in a core header", "a.bmp",
        bmpFile(filled({.headerSize = 12, .width = 2, .height = 2, .bitCount = 16})), bitmapNotValid);
    bad("planes 0", "a.bmp", bmpFile(filled({.width = 2, .height = 2, .planes = 0})), bitmapNotValid);
    bad("width 0", "a.bmp", bmpFile(rgb24(0, 2)), bitmapNotValid);
    bad("height 0", "a.bmp", bmpFile(rgb24(2, 0)), bitmapNotValid);
    bad("negative width", "a.bmp", bmpFile(rgb24(-2, 2)), bitmapNotValid);
    // INT_MIN has no positive counterpart in 32 bits, so a top-down height of INT_MIN cannot be
    // turned into a row count.
    bad("most negative height", "a.bmp", bmpFile({.width = 1, .height = INT_MIN}), bitmapNotValid);
    // Each dimension fits in qint32, but their product does not. The dimensions must be rejected
    // before any pixel count is allocated.
    bad("huge dimensions", "a.bmp", bmpFile({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF}), bitmapNotValid);
    // 8193 * 8192 = 67,117,056 pixels, which is 8192 more than 8192 * 8192.
    bad("just over 64 megapixels", "a.bmp", bmpFile({.width = 8193, .height = 8192}), bitmapNotValid);
    // The stream is only 2 bytes, but 100000 * 100000 = 10^10 pixels. The declared size alone is
    // refused, before any decoding starts.
    bad("huge RLE from a tiny stream", "a.bmp", bmpFile([] {
        DibSpec spec = rle8(QByteArray("\x00\x01", 2));
        spec.width = 100000;
        spec.height = 100000;
        return spec;
    }()),
        bitmapNotValid);
    bad("JPEG compression", "a.bmp", bmpFile(filled({.width = 2, .height = 2, .bitCount = 24, .compression = 4})),
        bitmapNotValid);
    // Reported: 1.4 s and 200 MB before the message, for a file of 253 bytes.
    bad("RLE4 cut short, declared 2554 x 18803", "a.bmp", shortRle4(), readError);
    // Run-length compression is accepted only with the bit count its variant is built for (8 for
    // RLE8, 4 for RLE4), and only for bottom-up bitmaps, as the next row shows.
    bad("RLE8 at 24 bits", "a.bmp", bmpFile(filled({.width = 2, .height = 2, .bitCount = 24, .compression = 1})),
        bitmapNotValid);
    bad("RLE top-down", "a.bmp", bmpFile([] {
        DibSpec spec = rle8(QByteArray("\x00\x01", 2));
        spec.height = -2;
        return spec;
    }()),
        bitmapNotValid);
    bad("bit fields at 24 bits", "a.bmp", bmpFile(bitFields(24, 40, {0xFF0000, 0xFF00, 0xFF, 0}, bgr(kRed))),
        bitmapNotValid);
    // The masks here are refused when they overlap (0xF800 and 0x0FE0 share bit 11), when their
    // set bits are not contiguous (0x0500), or when a mask reaches past the 16-bit pixel
    // (0xF0000).
    bad("overlapping masks", "a.bmp", bmpFile(bitFields(16, 40, {0xF800, 0x0FE0, 0x001F, 0}, le16(0))), bitmapNotValid);
    bad("mask with a hole", "a.bmp", bmpFile(bitFields(16, 40, {0xF000, 0x0500, 0x001F, 0}, le16(0))), bitmapNotValid);
    bad("mask wider than the pixel", "a.bmp", bmpFile(bitFields(16, 40, {0xF0000, 0x07E0, 0x001F, 0}, le16(0))),
        bitmapNotValid);
    // A 1-bit table may hold at most 2 entries. Declaring 3 is refused, whereas a table shorter
    // than the bit count allows is accepted above.
    bad("table larger than the bit count allows", "a.bmp", bmpFile([] {
        DibSpec spec = indexed(1, 2, 2, {kRed, kBlue, kGreen});
        spec.coloursUsed = 3;
        return spec;
    }()),
        bitmapNotValid);
    // An offset of 20 lies inside the 14 + 40 bytes of headers, so the pixels would overlap them.
    bad("pixel offset inside the header", "a.bmp", bmpFile(rgb24(2, 2), 20), bitmapNotValid);

    // Icons.
    good("icon one image", "a.ico", iconFile({iconImage4(kRed, 32)}), QSize(32, 32));
    good("upper-case icon", "A.ICO", iconFile({iconImage4(kRed, 16)}), QSize(16, 16));
    // The 48 x 48 entry wins even though it is listed between smaller ones, so the choice is by
    // size, not by position in the directory.
    good("icon largest of several", "a.ico",
        iconFile({iconImage4(kRed, 16), iconImage32(kGreen, 48, 255), iconImage4(kBlue, 32)}), QSize(48, 48));
    good("icon PNG entry", "a.ico", iconFile({iconImage4(kRed, 16), pngOf(kBlue, 256, 256)}), QSize(256, 256));
    bad("icon zero bytes", "a.ico", QByteArray(), readError);
    // Fewer than the 6 bytes of the icon directory header give a read error, and so do 5 bytes
    // that are not an icon at all.
    bad("icon of three bytes", "a.ico", QByteArray("\x00\x00\x02", 3), readError);
    bad("icon of five bytes that is no icon", "a.ico", QByteArray("GIF89"), readError);
    // Six complete header bytes whose type field marks a cursor are refused as not valid rather
    // than read further.
    bad("whole directory header of a cursor", "a.ico", QByteArray("\x00\x00\x02\x00\x01\x00", 6), iconNotValid);
    // Ten bytes hold the 6-byte header and only 4 bytes of the first 16-byte directory entry.
    bad("icon directory cut", "a.ico", iconFile({iconImage4(kRed)}).left(10), readError);
    bad("icon image past the end", "a.ico", iconFile({iconImage4(kRed)}).chopped(1), readError);
    bad(
        "icon without AND mask", "a.ico",
        [] {
            // An 8 x 8 mask is 4 bytes a row times 8 rows, so cutting 32 bytes drops it entirely.
            // A 4-bit entry needs its mask; the 32-bit rows below show a 32-bit entry does not.
            QByteArray image = iconImage4(kRed, 8);
            return iconFile({image.chopped(8 * 4)});
        }(),
        readError);
    // Windows shows the largest entry it can read.
    good("icon whose largest entry is a broken PNG shows the next", "a.ico",
        iconFile({iconImage4(kRed, 16), brokenPng(64, 64), iconImage32(kBlue, 32, 255)}), QSize(32, 32));
    // A 64 x 64 entry with a core header is refused the same way as the "icon with core header"
    // row. The loader then falls back to the 16 x 16 entry.
    good("icon whose largest entry's header is refused shows the next", "a.ico",
        iconFile({iconImage4(kRed, 16), iconDib(filled({.headerSize = 12, .width = 64, .height = 64}), {})}),
        QSize(16, 16));
    // chopped(1) takes the last byte of the last entry, which is the 48 x 48 one, so only that
    // entry runs past the file.
    good("icon whose largest entry runs past the file shows the next", "a.ico",
        iconFile({iconImage4(kRed, 16), iconImage32(kBlue, 48, 255)}).chopped(1), QSize(16, 16));
    // When no entry loads, the first entry's fault (a read error) is reported rather than the
    // PNG's "not valid". The cut of 100 bytes removes the whole 64-byte mask and reaches the
    // colour bits.
    bad("icon whose every entry is broken: the first fault", "a.ico",
        iconFile({iconImage4(kRed, 16).chopped(100), brokenPng(8, 8)}), readError);
    good("icon 32 bits with its AND mask cut short", "a.ico", iconFile({iconImage32CutMask(kRed, 8, 4)}), QSize(8, 8));
    good("icon 32 bits without its AND mask", "a.ico", iconFile({iconImage32CutMask(kRed, 8, 32)}), QSize(8, 8));
    // 33 bytes is one more than the 32-byte mask, so the colour data itself is short and nothing
    // can be shown.
    bad("icon 32 bits with its colours cut short", "a.ico", iconFile({iconImage32CutMask(kRed, 8, 33)}), readError);
    bad("icon no images", "a.ico", iconFile({}), iconNotValid);
    bad("cursor named ico", "a.ico", iconFile({iconImage4(kRed)}, 2), iconNotValid);
    bad("bitmap named ico", "a.ico", bmpFile(rgb24(2, 2)), iconNotValid);
    // The icon rows below are refused as not valid: run-length compression, core headers, and PNG
    // entries whose chunks are missing, corrupt, oversized or not closed.
    bad("icon with RLE image", "a.ico", iconFile({[] {
        DibSpec spec = rle8(QByteArray("\x00\x01", 2));
        return iconDib(spec, QByteArray(8, '\0'));
    }()}),
        iconNotValid);
    bad("icon with core header", "a.ico",
        iconFile({iconDib(filled({.headerSize = 12, .width = 2, .height = 2, .bitCount = 24}), QByteArray(8, '\0'))}),
        iconNotValid);
    // Byte 12 is the first byte of the first chunk's type (8 signature bytes plus a 4-byte
    // length), so the chunk is no longer IHDR.
    bad("icon PNG without IHDR", "a.ico", iconFile({withByte(pngOf(kRed, 4, 4), 12, 'X')}), iconNotValid);
    bad("icon PNG with broken data", "a.ico", iconFile({[] {
        QByteArray png = pngOf(kRed, 4, 4);
        return png.left(33) + QByteArray(png.size() - 33, '\x55');
    }()}),
        iconNotValid);
    // Found by fuzzing: a chunk after the image data that claims nearly 2 GB
    // made Qt's reader allocate that much before it refused the entry.
    bad("icon PNG chunk past the end of its entry", "a.ico", iconFile({[] {
        QByteArray png = pngOf(kRed, 37, 23);
        // The last 12 bytes of a PNG are the IEND chunk. The inserted chunk sits before it, and
        // its length field far exceeds what is left of the entry.
        return png.insert(png.size() - 12, QByteArray("\x76\x00\x00\x25tEXtdate:create", 19));
    }()}),
        iconNotValid);
    // chopped(12) removes exactly the IEND chunk.
    bad("icon PNG without its end chunk", "a.ico", iconFile({pngOf(kRed, 4, 4).chopped(12)}), iconNotValid);
    good("icon PNG entry above Qt's own allocation limit", "a.ico", iconFile({[] {
        // 6000 * 6000 is 36,000,000 pixels, well under the pixel ceiling tested above, so the
        // entry must load.
        QImage image(6000, 6000, QImage::Format_Mono); // decoded as 144 MB of ARGB32
        image.setColorTable({qRgba(0, 0, 0, 0), kBlue});
        image.fill(1);
        return pngBytes(image);
    }()}),
        QSize(6000, 6000));
    // The width field is bytes 16 to 19 and the height field is bytes 20 to 23, both big-endian.
    // Setting byte 18 and byte 22 to 0x7F turns 4 into 0x7F04 = 32516 for each side, well over 64
    // megapixels.
    bad("icon PNG over 64 megapixels", "a.ico",
        iconFile({withByte(withByte(pngOf(kRed, 4, 4), 18, '\x7F'), 22, '\x7F')}), iconNotValid);
    // Found by the fuzzer: the pixel count of two 32-bit sides overflowed.
    bad("icon PNG sides near 2^32", "a.ico", iconFile({[] {
        QByteArray png = pngOf(kRed, 4, 4);
        // Overwrites both the width and the height field with the same large value, so their
        // product overflows 32 bits.
        return png.replace(16, 8, QByteArray("\xFF\x00\x00\xFF\xFF\x00\x00\xFF", 8));
    }()}),
        iconNotValid);

    // Metafiles go to their own reader; here only that they reach it.
    bad("metafile zero bytes", "a.emf", QByteArray(), "Metafile is not valid");
    // The upper-case extension still routes the file to the metafile reader.
    bad("metafile garbage", "a.WMF", QByteArray(200, '\x42'), "Metafile is not valid");
}

void TestPictureLoader::outcome()
{
    QFETCH(QString, fileName);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(QString, message);

    // A row without a file still needs a path inside the test folder, so the message can name it.
    const QString path = exists ? write(fileName, content) : m_dir.filePath(fileName);
    try {
        const Picture picture = loadPicture(path);
        // A load that should have failed reports the expected message in the failure text.
        QVERIFY2(message.isEmpty(), qPrintable("loaded, expected: " + message));
        QCOMPARE(picture.size(), size);
        // Empty and zero-sized are tied together: a picture is empty exactly when the row expects
        // QSize(0, 0).
        QCOMPARE(picture.isEmpty(), size == QSize(0, 0));
    } catch (const ProgramError &error) {
        // A load that should have succeeded lands here with an empty expected message, so this
        // comparison fails and shows the actual message.
        QCOMPARE(error.message(), message);
    }
}

void TestPictureLoader::pixels_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour"); // drawn on white

    const auto pixel = [](const char *tag, const char *name, const QByteArray &content, QPoint at, QRgb colour) {
        QTest::newRow(tag) << QString::fromLatin1(name) << content << at << colour;
    };

    // In a 2-row bitmap, y 1 is the bottom row.
    pixel("bottom-up: first stored row is the bottom", "a.bmp", bmpFile(twoRows(2)), {0, 1}, kRed);
    pixel("bottom-up: second stored row is the top", "a.bmp", bmpFile(twoRows(2)), {1, 0}, kGrey);
    pixel("top-down: first stored row is the top", "a.bmp", bmpFile(twoRows(-2)), {0, 0}, kRed);
    pixel("top-down: second stored row is the bottom", "a.bmp", bmpFile(twoRows(-2)), {1, 1}, kGrey);
    pixel("core header 3-byte table", "a.bmp",
        bmpFile({.headerSize = 12,
            .width = 2,
            .height = 1,
            .bitCount = 1,
            .palette = {kGreen, kBlue},
            .pixels = row("\x40")}),
        {1, 0}, kBlue);
    pixel("4 bits: low nibble is the second pixel", "a.bmp",
        bmpFile({.width = 2,
            .height = 1,
            .bitCount = 4,
            .coloursUsed = 3,
            .palette = {kRed, kGreen, kBlue},
            .pixels = row("\x12")}),
        {1, 0}, kBlue);
    // 0x7C00 sets bits 10 to 14, the red field of 5-5-5, so no masks are needed for that layout.
    pixel("16 bits default is 5-5-5", "a.bmp",
        bmpFile({.width = 1, .height = 1, .bitCount = 16, .pixels = row(le16(0x7C00))}), {0, 0}, kRed);
    pixel("16 bits 5-6-5 green", "a.bmp", bmpFile(bitFields(16, 40, {0xF800, 0x07E0, 0x001F, 0}, le16(0x07E0))), {0, 0},
        kGreen);
    // Without bit fields, the fourth byte is not alpha. The pixel shows blue even though that byte
    // is zero.
    pixel("32 bits ignores the fourth byte", "a.bmp",
        bmpFile({.width = 1, .height = 1, .bitCount = 32, .pixels = bgr(kBlue) + '\0'}), {0, 0}, kBlue);
    pixel("V5 transparent pixel shows the background", "a.bmp", transparentThenOpaque(124), {0, 0}, kWhite);
    // When every pixel has alpha 0, the alpha mask is ignored and the pixel is drawn opaque.
    // transparentThenOpaque avoids this by having an opaque second pixel.
    pixel("V5 all-zero alpha means opaque", "a.bmp",
        bmpFile(bitFields(32, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, le32(0x00FF0000))), {0, 0}, kRed);
    pixel("V2 bit fields 565", "a.bmp", bmpFile(bitFields(16, 52, {0xF800, 0x07E0, 0x001F, 0}, le16(0xF800))), {0, 0},
        kRed);
    pixel(
        "V3 with alpha: a transparent pixel shows the background", "a.bmp", transparentThenOpaque(56), {0, 0}, kWhite);
    pixel("V3 with alpha: an opaque pixel", "a.bmp", transparentThenOpaque(56), {1, 0}, kBlue);
    pixel("V3 without an alpha mask: the fourth byte is ignored", "a.bmp",
        bmpFile(bitFields(32, 56, {0xFF0000, 0xFF00, 0xFF, 0}, le32(0x000000FF))), {0, 0}, kBlue);
    pixel("RLE8 run", "a.bmp", bmpFile(rle8(QByteArray("\x04\x01\x00\x00\x02\x02\x00\x01", 8))), {3, 1}, kGreen);
    // Index 0 of the palette is red.
    pixel("RLE8 pixels the stream skips take colour 0", "a.bmp",
        bmpFile(rle8(QByteArray("\x04\x01\x00\x00\x02\x02\x00\x01", 8))), {3, 0}, kRed);
    pixel(
        "RLE8 absolute run", "a.bmp", bmpFile(rle8(QByteArray("\x00\x03\x01\x02\x01\x00\x00\x01", 8))), {1, 1}, kBlue);
    pixel("RLE8 delta", "a.bmp", bmpFile(rle8(QByteArray("\x00\x02\x02\x01\x01\x02\x00\x01", 8))), {2, 0}, kBlue);
    pixel("RLE4 alternates nibbles", "a.bmp", bmpFile(rle4(QByteArray("\x04\x12\x00\x01", 4))), {2, 1}, kGreen);
    pixel("RLE4 absolute run", "a.bmp", bmpFile(rle4(QByteArray("\x00\x03\x21\x20\x00\x01", 6))), {1, 1}, kGreen);
    pixel("RLE run past the row end stays in its row", "a.bmp", bmpFile(rle8(QByteArray("\xFF\x01\x00\x01", 4))),
        {0, 0}, kRed);
    // Index 200 lies past the 1-entry table and is drawn black instead of failing.
    pixel("palette index past the table is black", "a.bmp",
        bmpFile({.width = 2,
            .height = 1,
            .bitCount = 8,
            .coloursUsed = 1,
            .palette = {kRed},
            .pixels = row(QByteArray("\x00\xC8", 2))}),
        {1, 0}, kBlack);
    pixel("icon AND mask makes a pixel transparent", "a.ico", iconFile({iconImage4(kBlue)}), {0, 0}, kWhite);
    pixel("icon colour where the mask is clear", "a.ico", iconFile({iconImage4(kBlue)}), {1, 1}, kBlue);
    // The entry begins after the 6-byte header and one 16-byte directory entry. The offset also
    // skips the 40-byte image header, so byte 3 is the alpha of the first stored pixel, which in a
    // bottom-up image is (0, 1).
    pixel("icon 32 bits: a pixel of alpha 0 is transparent", "a.ico",
        withByte(iconFile({iconImage32(kRed, 2, 255)}), 6 + 16 + 40 + 3, 0), {0, 1}, kWhite);
    // 2 x 2 pixels of 4 bytes end 16 bytes into the pixel data, so this byte is the first AND mask
    // row. 0xC0 marks both of its pixels, yet they stay red because their alpha is 255.
    pixel("icon 32 bits: opaque pixels ignore the AND mask", "a.ico",
        withByte(iconFile({iconImage32(kRed, 2, 255)}), 6 + 16 + 40 + 16, char(0xC0)), {0, 1}, kRed);
    // With alpha 0 throughout, the all-zero mask decides, and it keeps every pixel shown.
    pixel("icon 32 bits of alpha 0 throughout: the AND mask decides", "a.ico", iconFile({iconImage32(kRed, 2, 0)}),
        {1, 0}, kRed);
    // All three entries are 32 x 32. The 32-bit green one wins over both 4-bit entries, whatever
    // its place in the list.
    pixel("icon of equal size: more bits wins", "a.ico",
        iconFile({iconImage4(kRed, 32), iconImage32(kGreen, 32, 255), iconImage4(kBlue, 32)}), {5, 5}, kGreen);
    pixel("icon PNG entry", "a.ico", iconFile({iconImage4(kRed, 16), pngOf(kBlue, 24, 24)}), {20, 20}, kBlue);
    pixel("icon: a broken largest entry gives way to the next", "a.ico",
        iconFile({iconImage4(kRed, 16), brokenPng(64, 64), iconImage32(kBlue, 32, 255)}), {20, 20}, kBlue);
    // For size 2 the mask is 8 bytes, so chopping 8 removes it. The alpha byte patched as above
    // then decides on its own.
    pixel("icon 32 bits without its AND mask: alpha decides", "a.ico",
        withByte(iconFile({iconImage32CutMask(kRed, 2, 8)}), 6 + 16 + 40 + 3, 0), {0, 1}, kWhite);
    pixel("icon 32 bits without its AND mask: an opaque pixel", "a.ico", iconFile({iconImage32CutMask(kRed, 2, 8)}),
        {1, 1}, kRed);
}

void TestPictureLoader::pixels()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);

    QImage image;
    try {
        // Any load failure fails the row with its message, since every row here expects a picture.
        image = loadPicture(write(fileName, content)).toImage();
    } catch (const ProgramError &error) {
        QFAIL(error.what());
    }
    // QColor built from a QRgb drops the alpha, so only the red, green and blue values are
    // compared.
    QCOMPARE(QColor(image.pixel(at)), QColor(colour));
}

void TestPictureLoader::checkedInFixtures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");

    // Written by a common image tool rather than by our own builders.
    QTest::newRow("core header, 4 bits") << "core_4bit.bmp" << QSize(5, 3) << QPoint(0, 0) << kRed;
    QTest::newRow("info header, RLE8") << "rle8.bmp" << QSize(5, 3) << QPoint(4, 2) << kBlue;
    QTest::newRow("V5 header with alpha") << "v5_alpha.bmp" << QSize(5, 3) << QPoint(2, 1) << kGreen;
    QTest::newRow("icon with a PNG entry") << "multi.ico" << QSize(256, 256) << QPoint(0, 0) << kRed;
}

void TestPictureLoader::checkedInFixtures()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);

    // Unlike the other tests, these files come from ZARNEKO_TEST_DATA, not from write, so they are
    // never dumped as fuzz seeds.
    const Picture picture = loadPicture(qEnvironmentVariable("ZARNEKO_TEST_DATA") + "/fixtures/" + fileName);
    QCOMPARE(picture.size(), size);
    QCOMPARE(QColor(picture.toImage().pixel(at)), QColor(colour));
}

void TestPictureLoader::nonRegularFileIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("kind"); // "folder", "pipe", or a device to link to

    QTest::newRow("folder") << "folder.bmp"
                            << "folder";
    // Found in review: reading a named pipe blocked the picture change for ever.
    QTest::newRow("named pipe") << "pipe.bmp"
                                << "pipe";
    QTest::newRow("endless device") << "zero.ico"
                                    << "/dev/zero";
    QTest::newRow("empty device") << "null.wmf"
                                  << "/dev/null";
}

// Refused before anything is read, with the message for a file that cannot
// be opened; a read would block or never end.
void TestPictureLoader::nonRegularFileIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, kind);

    // Every kind is created at a path whose extension the loader accepts, so the refusal must come
    // from the file's kind, not its name.
    const QString path = m_dir.filePath(fileName);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (!QFile::link(kind, path))
        QSKIP("cannot link to the device here");
    // A symbolic link to /dev/zero or /dev/null is refused too, so the check looks at what the
    // path resolves to.
    try {
        loadPicture(path);
        QFAIL("loaded as a picture");
    } catch (const ProgramError &error) {
        // The message is the same as for a missing file.
        QCOMPARE(error.message(), "Cannot open file " + path);
    }
}

void TestPictureLoader::oversizedFileIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");

    QTest::newRow("bitmap over the limit") << "big.bmp"
                                           << "Bitmap image is not valid";
    QTest::newRow("icon over the limit") << "big.ico"
                                         << "Icon image is not valid";
    QTest::newRow("metafile over the limit") << "big.wmf"
                                             << "Metafile is not valid";
}

// A file over the size limit is refused before it fills memory.
void TestPictureLoader::oversizedFileIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QString, message);

    const QString path = m_dir.filePath(fileName);
    {
        // resize extends the file without writing data, so the test uses little disk space. The
        // inner scope closes the file before it is loaded.
        QFile file(path); // sparse, one byte over the limit
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over kMaxPictureFileBytes, so a file exactly at the limit is not covered here.
        QVERIFY(file.resize(kMaxPictureFileBytes + 1));
    }
    try {
        loadPicture(path);
        QFAIL("an oversized file loaded as a picture");
    } catch (const ProgramError &error) {
        QCOMPARE(error.message(), message);
    }
    // Deleted at once so the large file does not remain until m_dir is removed.
    QFile::remove(path);
}

// No GUI application is needed: the tests only decode files and read pixels from QImage.
QTEST_GUILESS_MAIN(TestPictureLoader)
#include "tst_picture_loader.moc"
