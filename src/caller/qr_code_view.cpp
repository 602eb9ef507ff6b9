// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/qr_code_view.h"

#include <QPainter>

namespace zarneko {

namespace {

constexpr int kQuietZone = 4; // modules of white on each side

} // namespace

QrCodeView::QrCodeView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QrCodeView::setText(const QString &text)
{
    m_code.reset();
    m_text = text;
    if (!text.isEmpty())
        m_code = QrCode::encode(text);
    updateGeometry();
    update();
}

QSize QrCodeView::sizeHint() const
{
    // Three pixels a module reads well from a phone held at the screen.
    const int side = m_code ? (m_code->size() + 2 * kQuietZone) * 3 : 0;
    return {side, side};
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    if (!m_code)
        return;
    const int modules = m_code->size() + 2 * kQuietZone;
    const int module = std::min(width(), height()) / modules;
    if (module < 1)
        return;
    QPainter painter(this);
    // Whole pixels a module, centred: sharp edges for the phone's camera.
    const QPoint origin((width() - modules * module) / 2, (height() - modules * module) / 2);
    painter.fillRect(QRect(origin, QSize(modules * module, modules * module)), Qt::white);
    for (int y = 0; y < m_code->size(); ++y)
        for (int x = 0; x < m_code->size(); ++x)
            if (m_code->isDark(x, y))
                painter.fillRect(origin.x() + (x + kQuietZone) * module, origin.y() + (y + kQuietZone) * module, module,
                    module, Qt::black);
}

} // namespace zarneko
