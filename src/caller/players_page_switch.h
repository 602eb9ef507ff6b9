// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/listen_address.h"
#include "caller/players_server.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;

namespace zarneko {

class QrCodeView;

// The players' page in the organiser's window: the "Oyuncu sayfası" switch
// and, while the page is on, the address players type; followed as a link,
// the address opens its QR code large, with how many pages follow the game. The
// audience window gets the address and its code in a corner of its own.
class PlayersPageSwitch : public QWidget
{
    Q_OBJECT
public:
    explicit PlayersPageSwitch(GameSource game, QWidget *parent = nullptr);
    ~PlayersPageSwitch() override;

    // Where the page listens when it is switched on; a page that is on
    // moves there.
    void setAddress(const ListenAddress &where);
    const ListenAddress &address() const { return m_where; }

    // On or off, as ticking the box does. A page that cannot start leaves
    // the box unticked, says why through problem() and shows "açılamadı"
    // beside the box, with the reason, until it is switched again.
    void setOn(bool on);
    bool isOn() const { return m_server != nullptr; }
    PlayersServer *server() const { return m_server.get(); }
    // What players type, while the page is on.
    QString url() const;

    // After every change of the game.
    void gameChanged();

    // The address and its code for the audience window, shown while the page
    // is on and kept up to date from here; whoever shows it owns it.
    QWidget *audienceCorner();
    // The address's code shown large, under the address.
    void showCode();

signals:
    void problem(const QString &message);

private:
    void showState();

    GameSource m_game;
    ListenAddress m_where;
    std::unique_ptr<PlayersServer> m_server;
    QString m_failure; // why the page did not start, the last time it was to
    QCheckBox *m_box = nullptr;
    QLabel *m_address = nullptr;
    QWidget *m_popup = nullptr;
    QrCodeView *m_popupCode = nullptr;
    QLabel *m_popupText = nullptr;
    QPointer<QWidget> m_corner;
    QrCodeView *m_cornerCode = nullptr;
    QLabel *m_cornerAddress = nullptr;
};

} // namespace zarneko
