// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/players_page_switch.h"

#include "base/command_edge.h"
#include "base/program_error.h"
#include "caller/qr_code_view.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace zarneko {

namespace {

// Whole pixels a module read well: two a module in the organiser's window,
// for a phone held close; the audience's code fills its corner.
constexpr int kSmallCodeSide = 2 * (25 + 8);

} // namespace

PlayersPageSwitch::PlayersPageSwitch(GameSource game, QWidget *parent)
    : QWidget(parent)
    , m_game(std::move(game))
{
    setObjectName(QStringLiteral("playersPage"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_box = new QCheckBox(QStringLiteral("O&yuncu sayfası"), this);
    m_box->setObjectName(QStringLiteral("playersPageSwitch"));
    m_box->setToolTip(QStringLiteral("Oyuncular tahtayı ve kendi kartlarını telefonlarında, aynı ağdan izler."));
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("playersPageAddress"));
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_code = new QrCodeView(this);
    m_code->setObjectName(QStringLiteral("playersPageCode"));
    m_code->setFixedSize(kSmallCodeSide, kSmallCodeSide);
    row->addWidget(m_box);
    row->addWidget(m_address);
    row->addWidget(m_code);
    connect(m_box, &QCheckBox::toggled, this, &PlayersPageSwitch::setOn);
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

void PlayersPageSwitch::setOn(bool on)
{
    if (on == isOn())
        return;
    if (!on) {
        m_server.reset(); // every connection closes with it
    } else {
        try {
            m_server = std::make_unique<PlayersServer>(m_game, m_where);
            connect(m_server.get(), &PlayersServer::listenersChanged, this, &PlayersPageSwitch::showState);
        } catch (const ProgramError &failure) {
            emit problem(failure.message());
        }
    }
    showState();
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
        m_cornerCode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_cornerAddress = new QLabel(m_corner);
        m_cornerAddress->setObjectName(QStringLiteral("playersPageCornerAddress"));
        m_cornerAddress->setAlignment(Qt::AlignCenter);
        column->addWidget(m_cornerCode, 1);
        column->addWidget(m_cornerAddress);
        showState();
    }
    return m_corner;
}

void PlayersPageSwitch::showState()
{
    {
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(isOn());
    }
    const QStringList urls = m_server ? playersPageUrls(m_where, m_server->port()) : QStringList();
    const QString url = urls.value(0);
    m_address->setVisible(isOn());
    m_code->setVisible(isOn());
    if (m_server) {
        const int pages = m_server->listenerCount();
        m_address->setText(pages == 0 ? url : QStringLiteral("%1 · %2 sayfa izliyor").arg(url).arg(pages));
        m_address->setToolTip(urls.size() > 1
                ? QStringLiteral("Bu bilgisayarın öbür adresleri: %1").arg(urls.mid(1).join(QStringLiteral(", ")))
                : QString());
    }
    // A code for the address only: the count changes, the code does not.
    runCommand([&] {
        if (m_code->text() != url)
            m_code->setText(url);
        if (m_corner && m_cornerCode->text() != url)
            m_cornerCode->setText(url);
    });
    if (m_corner) {
        m_cornerAddress->setText(url);
        m_corner->setVisible(isOn());
    }
}

} // namespace zarneko
