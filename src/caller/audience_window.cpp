// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/audience_window.h"

#include "caller/announcement_banner.h"
#include "caller/call_history.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "game/game_state.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace zarneko {

AudienceWindow::AudienceWindow(QWidget *organiser)
    : m_organiser(organiser)
{
    setObjectName(QStringLiteral("AudienceWindow"));
    setWindowTitle(QStringLiteral("Zarneko Çekiliş – Seyirci ekranı"));
    QPalette light = palette();
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    setPalette(light);
    setAutoFillBackground(true);

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_displays.board = new NumberBoard(this);
    m_displays.board->setObjectName(QStringLiteral("audienceBoard"));
    top->addWidget(m_displays.board, 3);
    auto *side = new QVBoxLayout;
    auto *lastTitle = new QLabel(QStringLiteral("Son sayı"), this);
    lastTitle->setAlignment(Qt::AlignCenter);
    side->addWidget(lastTitle);
    m_displays.lastNumber = new FittedText(this);
    m_displays.lastNumber->setObjectName(QStringLiteral("audienceLastNumber"));
    side->addWidget(m_displays.lastNumber, 1);
    m_displays.callCount = new QLabel(this);
    m_displays.callCount->setObjectName(QStringLiteral("audienceCallCount"));
    m_displays.callCount->setAlignment(Qt::AlignCenter);
    side->addWidget(m_displays.callCount);
    m_corner = new QHBoxLayout;
    m_corner->setAlignment(Qt::AlignCenter);
    side->addLayout(m_corner);
    top->addLayout(side, 2);
    root->addLayout(top, 6);
    m_displays.banner = new AnnouncementBanner(this);
    m_displays.banner->setObjectName(QStringLiteral("audienceBanner"));
    root->addWidget(m_displays.banner, 2);
    m_displays.history = new CallHistory(3, 30, this);
    m_displays.history->setObjectName(QStringLiteral("audienceHistory"));
    root->addWidget(m_displays.history, 2);

    // Screens that come and go are followed once the window manager has
    // placed its windows anew: what it does meanwhile would undo the move.
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleTime);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (isVisible())
            place();
    });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &AudienceWindow::screensChanged);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &AudienceWindow::screensChanged);
    resize(1024, 768);
    scaleFonts();
    showGame(nullptr);
}

void AudienceWindow::showGame(const GameState *game)
{
    m_displays.show(game);
}

void AudienceWindow::open()
{
    m_watch.setRemainingTime(kWatchTime);
    place();
}

void AudienceWindow::screensChanged()
{
    m_watch.setRemainingTime(kWatchTime);
    m_settle.start();
}

void AudienceWindow::keepPlace()
{
    // The window manager has the last word on a window's place; where it
    // changes it just after a move or while screens come and go, the window
    // is placed again once things have settled.
    if (isVisible() && !m_watch.hasExpired() && !placed())
        m_settle.start();
}

QScreen *AudienceWindow::targetScreen() const
{
    QScreen *organiser = m_organiser ? m_organiser->screen() : QGuiApplication::primaryScreen();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != organiser)
            return screen;
    return organiser;
}

bool AudienceWindow::placed() const
{
    QScreen *target = targetScreen();
    const bool fullScreen = target != (m_organiser ? m_organiser->screen() : QGuiApplication::primaryScreen());
    if (!isVisible() || screen() != target || isFullScreen() != fullScreen)
        return false;
    return fullScreen ? geometry() == target->geometry() : target->geometry().contains(frameGeometry());
}

void AudienceWindow::place()
{
    if (placed()) {
        raise();
        return;
    }
    QScreen *target = targetScreen();
    const bool fullScreen = target != (m_organiser ? m_organiser->screen() : QGuiApplication::primaryScreen());
    const QRect room = target->availableGeometry();
    QRect windowed(QPoint(), QSize(std::min(room.width() * 3 / 4, 1024), std::min(room.height() * 3 / 4, 768)));
    windowed.moveCenter(room.center());
    if (!isVisible()) {
        setScreen(target);
        setGeometry(windowed);
        if (fullScreen)
            showFullScreen();
        else
            show();
        return;
    }
    // A window goes full-screen on the screen it is on, and leaves full
    // screen where the window manager puts it: one step at a time, the next
    // once the window manager has taken the last (keepPlace).
    if (isFullScreen() && (!fullScreen || screen() != target)) {
        showNormal();
        return;
    }
    setScreen(target);
    setGeometry(windowed);
    if (fullScreen)
        showFullScreen();
    raise();
}

void AudienceWindow::setCornerWidget(QWidget *widget)
{
    widget->setParent(this);
    m_corner->addWidget(widget);
}

void AudienceWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void AudienceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scaleFonts();
    keepPlace();
}

void AudienceWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    keepPlace();
}

void AudienceWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        keepPlace();
}

void AudienceWindow::scaleFonts()
{
    // Read from across a room: twice the organiser's window's text.
    const int base = std::clamp(std::min(height() / 22, width() / 34), 14, 80);
    QFont font = this->font();
    font.setPixelSize(base);
    font.setBold(true);
    setFont(font);
    m_displays.callCount->setFont(font);
}

} // namespace zarneko
