// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "picture/bitmap_reader.h"
#include "picture/picture_loader.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zarneko;

namespace {

// Encodes the image in memory with Qt's writer for the named format, so the timed loops decode
// bytes that are made once, outside the loop.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    }
    return image;
}

} // namespace

// The card picture's size: 520 x 229 pixels at 24 bits.
static void BM_decodeCardBitmap(benchmark::State &state)
{
    const QByteArray bytes = encoded(gradient(520, 229), "BMP");
    for (auto _ : state)
        benchmark::DoNotOptimize(readBitmapFile(bytes));
    // Throughput counts the whole encoded file, header included, once per iteration.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_decodeCardBitmap);

// The picture change reads the file once for each of the four card pictures.
static void BM_loadCardBitmapFromFile(benchmark::State &state)
{
    // The folder and card.bmp go when dir leaves scope, after the loop, so each iteration reads
    // the same file from disk.
    QTemporaryDir dir;
    const QString path = dir.filePath("card.bmp");
    gradient(520, 229).save(path, "BMP");
    for (auto _ : state)
        benchmark::DoNotOptimize(loadPicture(path));
}
BENCHMARK(BM_loadCardBitmapFromFile);

static void BM_decodeLargeBitmap(benchmark::State &state)
{
    const QByteArray bytes = encoded(gradient(4096, 4096), "BMP");
    for (auto _ : state)
        benchmark::DoNotOptimize(readBitmapFile(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// Reported in milliseconds, as one 4096 x 4096 decode is far slower than the card.
BENCHMARK(BM_decodeLargeBitmap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
