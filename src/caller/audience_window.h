// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/call_displays.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QScreen;

namespace zarneko {

class GameState;

// What the players see, on a projector or a television: the board, the last
// number very large, the calls so far and the winners' announcements; none of
// the organiser's fields, buttons or messages. It opens full-screen on a
// screen the organiser's window is not on, or as a window where there is only
// one screen, and moves when screens come and go.
class AudienceWindow : public QWidget
{
    Q_OBJECT
public:
    // `organiser`: the window whose screen this one keeps off.
    explicit AudienceWindow(QWidget *organiser);

    // After every change of the game (null: no game).
    void showGame(const GameState *game);
    // Opens (or moves) the window: full-screen on another screen than the
    // organiser's, or as a window beside it where there is only one.
    void open();
    // A small extra in the corner under the last number, such as a code to
    // scan; the window takes it over.
    void setCornerWidget(QWidget *widget);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void screensChanged();
    void keepPlace();
    QScreen *targetScreen() const;
    bool placed() const;
    void place();
    void scaleFonts();

    static constexpr int kSettleTime = 500; // milliseconds
    static constexpr int kWatchTime = 3000;

    QPointer<QWidget> m_organiser;
    CallDisplays m_displays;
    QBoxLayout *m_corner = nullptr;
    QTimer m_settle;
    QDeadlineTimer m_watch; // until when a place the window manager changed is taken back
};

} // namespace zarneko
