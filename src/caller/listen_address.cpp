// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/listen_address.h"

#include "base/program_error.h"
#include "game/typed_numbers.h"

#include <QNetworkInterface>

#include <algorithm>

namespace zarneko {

namespace {

[[noreturn]] void reject(const QString &message)
{
    throw ProgramError(message);
}

// An empty result from readDigits, 0 or anything above 65535 throws with the whole given text
// quoted, so the cast to quint16 cannot overflow.
quint16 readPort(QStringView digits, const QString &text)
{
    const std::optional<std::int64_t> port = readDigits(digits);
    if (!port || *port < 1 || *port > 65535)
        reject(QStringLiteral("\"%1\" bir port değil: port 1 ile 65535 arasında bir sayıdır, örneğin 8090.").arg(text));
    return quint16(*port);
}

QHostAddress readAddress(const QString &address, const QString &text)
{
    QHostAddress host;
    // Both a text QHostAddress cannot read and a null result are refused; host names are never
    // looked up, as setAddress takes only numeric addresses.
    if (!host.setAddress(address) || host.isNull())
        reject(QStringLiteral("\"%1\" içinde \"%2\" bir IP adresi değil; örneğin 192.168.1.5:8090 ya da yalnızca 8090 "
                              "yazın.")
                   .arg(text, address));
    return host;
}

// The IPv4 ranges kept for local networks: 10/8, 172.16/12, 192.168/16.
bool isPrivateNetwork(const QHostAddress &address)
{
    return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
        || address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
        || address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

bool listensEverywhere(const QHostAddress &address)
{
    // Any, AnyIPv4 and AnyIPv6 each mean every address of the computer; any other address names
    // one.
    return address == QHostAddress(QHostAddress::Any) || address == QHostAddress(QHostAddress::AnyIPv4)
        || address == QHostAddress(QHostAddress::AnyIPv6);
}

QString urlOf(const QHostAddress &address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(address.toString())
        : address.toString();
    return QStringLiteral("http://%1:%2").arg(host).arg(port);
}

// The addresses other machines of the local networks reach this one at.
QList<QHostAddress> localNetworkAddresses()
{
    QList<QHostAddress> found;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // Interfaces that are down, not running or loopback are skipped; of the rest, only IPv4
        // addresses that are neither loopback nor link-local are kept.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback() && !ip.isLinkLocal())
                found << ip;
        }
    }
    // Home and café networks use the private ranges; others (a public
    // address, a container's bridge) come after them.
    std::stable_sort(found.begin(), found.end(),
        [](const QHostAddress &a, const QHostAddress &b) { return isPrivateNetwork(a) && !isPrivateNetwork(b); });
    return found;
}

} // namespace

ListenAddress parseListenAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Spaces around the text are dropped first; the messages below still quote the text as given.
    if (trimmed.isEmpty())
        reject(QStringLiteral("Oyuncu sayfası için bir port yazın, örneğin 8090 ya da 192.168.1.5:8090."));
    ListenAddress where;
    // For "[fe80::1]:8090" the first "]:" is at 8, so the address is the 7 characters from 1,
    // "fe80::1", and the port is what follows from 10, "8090"; a "]" with no ":" after it is
    // refused.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(QStringLiteral("]:"));
        if (close < 0)
            reject(QStringLiteral("\"%1\": IPv6 adresinden sonra port gerekir, örneğin [fe80::1]:8090.").arg(text));
        where.address = readAddress(trimmed.mid(1, close - 1), text);
        where.port = readPort(QStringView(trimmed).mid(close + 2), text);
        return where;
    }
    const qsizetype colon = trimmed.lastIndexOf(u':');
    if (colon >= 0) {
        where.address = readAddress(trimmed.left(colon), text);
        if (where.address.protocol() == QAbstractSocket::IPv6Protocol)
            reject(
                QStringLiteral("\"%1\": IPv6 adresini köşeli ayraç içinde yazın, örneğin [fe80::1]:8090.").arg(text));
    }
    where.port = readPort(QStringView(trimmed).mid(colon + 1), text);
    return where;
}

QStringList playersPageUrls(const ListenAddress &where, quint16 port)
{
    QStringList urls;
    // A named address gives its one URL, whether or not it is on a local network; only the
    // any-address forms look at the interfaces.
    if (!listensEverywhere(where.address)) {
        urls << urlOf(where.address, port);
        return urls;
    }
    for (const QHostAddress &address : localNetworkAddresses())
        urls << urlOf(address, port);
    if (urls.isEmpty()) // no network: the page is still open on this computer
        urls << urlOf(QHostAddress(QHostAddress::LocalHost), port);
    return urls;
}

} // namespace zarneko
