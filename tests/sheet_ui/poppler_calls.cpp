// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "poppler_calls.h"

#include <QImage>
#include <QMutex>
#include <QThread>
#include <poppler-qt6.h>

#include <algorithm>
#include <dlfcn.h>

namespace zarneko::test::poppler {

namespace {

// 268,435,456 pixels at four bytes each make 1 GiB.
constexpr std::int64_t kRefusedPixels = 1LL << 28; // a gigabyte of 32-bit pixels

// Guards both records below, since Poppler may be called from more than one thread.
QMutex s_mutex;
QSet<QThread *> s_pageCountThreads;
std::int64_t s_mostPixels = 0;

// Poppler's own function of that name.
template <typename Function> Function popplers(const char *symbol)
{
    // RTLD_NEXT finds the next definition of the symbol after this program, which is Poppler's
    // own.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

void reset()
{
    const QMutexLocker lock(&s_mutex);
    s_pageCountThreads.clear();
    s_mostPixels = 0;
}

QSet<QThread *> pageCountThreads()
{
    const QMutexLocker lock(&s_mutex);
    return s_pageCountThreads;
}

std::int64_t mostPixelsDrawn()
{
    const QMutexLocker lock(&s_mutex);
    return s_mostPixels;
}

} // namespace zarneko::test::poppler

using namespace zarneko::test::poppler;

// Defined here, so the program's calls land in this function first; the thread is recorded under
// the lock before the call goes on to Poppler.
int Poppler::Document::numPages() const
{
    {
        const QMutexLocker lock(&s_mutex);
        s_pageCountThreads.insert(QThread::currentThread());
    }
    static const auto own = popplers<int (*)(const Document *)>("_ZNK7Poppler8Document8numPagesEv");
    return own(this);
}

QImage Poppler::Page::renderToImage(double xres, double yres, int x, int y, int w, int h, Rotation rotate) const
{
    const QSizeF points = pageSizeF();
    // A negative w or h means the whole page, in points scaled by dpi over 72. For example, 595
    // points at 144 dpi give 1190 pixels.
    const std::int64_t width = w >= 0 ? w : std::int64_t(points.width() * xres / 72);
    const std::int64_t height = h >= 0 ? h : std::int64_t(points.height() * yres / 72);
    {
        const QMutexLocker lock(&s_mutex);
        // Recorded before the refusal, so a refused size still shows in mostPixelsDrawn().
        s_mostPixels = std::max(s_mostPixels, width * height);
    }
    if (width * height > kRefusedPixels)
        return QImage();
    static const auto own = popplers<QImage (*)(const Page *, double, double, int, int, int, int, Rotation)>(
        "_ZNK7Poppler4Page13renderToImageEddiiiiNS0_8RotationE");
    return own(this, xres, yres, x, y, w, h, rotate);
}
