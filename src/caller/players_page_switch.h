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
// and, while the page is on, the address players type, its QR code and how
// many pages follow the game. The audience window gets the address and a
// large code of its own.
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
    // the box unticked and says why through problem().
    void setOn(bool on);
    bool isOn() const { return m_server != nullptr; }
    PlayersServer *server() const { return m_server.get(); }

    // After every change of the game.
    void gameChanged();

    // The address and its code for the audience window, shown while the page
    // is on and kept up to date from here; whoever shows it owns it.
    QWidget *audienceCorner();

signals:
    void problem(const QString &message);

private:
    void showState();

    GameSource m_game;
    ListenAddress m_where;
    std::unique_ptr<PlayersServer> m_server;
    QCheckBox *m_box = nullptr;
    QLabel *m_address = nullptr;
    QrCodeView *m_code = nullptr;
    QPointer<QWidget> m_corner;
    QLabel *m_cornerAddress = nullptr;
    QrCodeView *m_cornerCode = nullptr;
};

} // namespace zarneko
