// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace zarneko {

inline constexpr quint16 kDefaultPlayersPort = 8090;

// Where the players' page listens: all of the computer's addresses unless
// one is named, and a TCP port.
struct ListenAddress
{
    QHostAddress address {QHostAddress::Any};
    quint16 port = kDefaultPlayersPort;

    friend bool operator==(const ListenAddress &, const ListenAddress &) = default;
};

// Reads "[ADDRESS:]PORT" as given on the command line: "8090",
// "192.168.1.5:8090", "[fe80::1]:8090". The address is written as numbers,
// the port is 1 to 65535. Throws ProgramError with a Turkish message.
ListenAddress parseListenAddress(const QString &text);

// What players type to reach the page, best first: for a page on all
// addresses, the computer's own addresses on its local networks (IPv4, the
// private ranges first); else the address it listens on. "http://…:port".
QStringList playersPageUrls(const ListenAddress &where, quint16 port);

} // namespace zarneko
