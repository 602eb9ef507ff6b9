// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/players_page_switch.h"

#include "base/command_edge.h"
#include "base/program_error.h"
#include "caller/caller_colours.h"
#include "caller/qr_code_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace zarneko {

namespace {

// Modules of a code of the page's address (version 2 or 3) with its quiet
// zone, at most: the code's side in pixels is a whole number of them.
constexpr int kModules = 29 + 8;
// Eight pixels a module for a phone held at the organiser's screen; five on
// the audience's screen, large on a projector's wall, where the last number
// keeps the room above it.
constexpr int kPopupCodeSide = 8 * kModules;
constexpr int kCornerCodeSide = 5 * kModules;

// The address without its scheme, as short as the row of controls needs.
QString shortUrl(const QString &url)
{
    return url.mid(url.indexOf(QStringLiteral("//")) + 2);
}

} // namespace

PlayersPageSwitch::PlayersPageSwitch(GameSource game, QWidget *parent)
    : QWidget(parent)
    , m_game(std::move(game))
{
    setObjectName(QStringLiteral("playersPage"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_box = new QCheckBox(QStringLiteral("Oyuncu say&fası"), this);
    m_box->setObjectName(QStringLiteral("playersPageSwitch"));
    m_box->setToolTip(QStringLiteral("Oyuncular tahtayı ve kendi kartlarını telefonlarında, aynı ağdan izler."));
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("playersPageAddress"));
    m_address->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The row keeps its place whether the page is on or off.
    QSizePolicy kept = m_address->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_address->setSizePolicy(kept);
    row->addWidget(m_box);
    row->addWidget(m_address);

    m_popup = new QWidget(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("playersPageCodePopup"));
    auto *column = new QVBoxLayout(m_popup);
    m_popupCode = new QrCodeView(m_popup);
    m_popupCode->setObjectName(QStringLiteral("playersPageCode"));
    m_popupCode->setFixedSize(kPopupCodeSide, kPopupCodeSide);
    m_popupText = new QLabel(m_popup);
    m_popupText->setObjectName(QStringLiteral("playersPageCodeText"));
    m_popupText->setAlignment(Qt::AlignCenter);
    m_popupText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_popupCode, 0, Qt::AlignCenter);
    column->addWidget(m_popupText);

    connect(m_box, &QCheckBox::toggled, this, &PlayersPageSwitch::setOn);
    connect(m_address, &QLabel::linkActivated, this, &PlayersPageSwitch::showCode);
    showState();
}

PlayersPageSwitch::~PlayersPageSwitch() = default;

void PlayersPageSwitch::setAddress(const ListenAddress &where)
{
    m_where = where;
    if (isOn()) {
        setOn(false);
        setOn(true);
    }
}

QString PlayersPageSwitch::url() const
{
    return m_server ? playersPageUrls(m_where, m_server->port()).value(0) : QString();
}

void PlayersPageSwitch::setOn(bool on)
{
    m_failure.clear();
    if (on == isOn()) {
        showState();
        return;
    }
    if (!on) {
        m_server.reset(); // every connection closes with it
    } else {
        try {
            m_server = std::make_unique<PlayersServer>(m_game, m_where);
            connect(m_server.get(), &PlayersServer::listenersChanged, this, &PlayersPageSwitch::showState);
        } catch (const ProgramError &failure) {
            m_failure = failure.message();
        }
    }
    showState();
    if (!m_failure.isEmpty())
        emit problem(m_failure);
}

void PlayersPageSwitch::gameChanged()
{
    if (m_server)
        m_server->gameChanged();
}

QWidget *PlayersPageSwitch::audienceCorner()
{
    if (!m_corner) {
        m_corner = new QWidget;
        m_corner->setObjectName(QStringLiteral("playersPageCorner"));
        auto *column = new QVBoxLayout(m_corner);
        column->setContentsMargins(0, 0, 0, 0);
        m_cornerCode = new QrCodeView(m_corner);
        m_cornerCode->setObjectName(QStringLiteral("playersPageCornerCode"));
        m_cornerCode->setFixedSize(kCornerCodeSide, kCornerCodeSide);
        m_cornerAddress = new QLabel(m_corner);
        m_cornerAddress->setObjectName(QStringLiteral("playersPageCornerAddress"));
        m_cornerAddress->setAlignment(Qt::AlignCenter);
        column->addWidget(m_cornerCode, 0, Qt::AlignCenter);
        column->addWidget(m_cornerAddress);
        showState();
    }
    return m_corner;
}

void PlayersPageSwitch::showCode()
{
    if (!isOn())
        return;
    m_popup->adjustSize();
    m_popup->move(m_address->mapToGlobal(QPoint(0, m_address->height())));
    m_popup->show();
}

void PlayersPageSwitch::showState()
{
    {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(isOn());
    }
    const QString url = this->url();
    m_address->setVisible(isOn() || !m_failure.isEmpty());
    // The address as a link to its code; a failure in the window's red.
    m_address->setText(m_failure.isEmpty()
            ? QStringLiteral("<a href=\"#code\">%1</a>").arg(shortUrl(url).toHtmlEscaped())
            : QStringLiteral("açılamadı"));
    QPalette palette = this->palette();
    if (!m_failure.isEmpty())
        palette.setColor(QPalette::WindowText, kProblemRed);
    m_address->setPalette(palette);
    m_address->setToolTip(m_failure);
    if (!isOn())
        m_popup->hide();
    if (m_server) {
        const QStringList urls = playersPageUrls(m_where, m_server->port());
        QString more = QStringLiteral("%1 sayfa oyunu izliyor.").arg(m_server->listenerCount());
        if (urls.size() > 1)
            more += QStringLiteral("\nBu bilgisayarın öbür adresleri: %1").arg(urls.mid(1).join(QStringLiteral(", ")));
        m_address->setToolTip(
            QStringLiteral("Oyuncular telefonda %1 adresini açar; karekod için tıklayın.\n%2").arg(url, more));
        m_popupText->setText(url + u'\n' + more);
    }
    // A code for the address only: the count changes, the code does not.
    runCommand([&] {
        if (m_popupCode->text() != url)
            m_popupCode->setText(url);
        if (m_corner && m_cornerCode->text() != url)
            m_cornerCode->setText(url);
    });
    if (m_corner) {
        m_cornerAddress->setText(shortUrl(url));
        m_corner->setVisible(isOn());
    }
}

} // namespace zarneko
