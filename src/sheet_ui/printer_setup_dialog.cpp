// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/printer_setup_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zarneko {

namespace {

constexpr int kMostCopies = 999;

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const PrinterList &printers, const PrinterChoice &current, QWidget *parent)
    : QDialog(parent)
    , m_printer(new QComboBox(this))
    , m_copies(new QSpinBox(this))
    , m_portrait(new QRadioButton(QStringLiteral("&Dikey"), this))
    , m_landscape(new QRadioButton(QStringLiteral("&Yatay"), this))
{
    setObjectName(QStringLiteral("printerSetup"));
    setWindowTitle(QStringLiteral("Yazıcı ayarları"));
    m_printer->setObjectName(QStringLiteral("printerName"));
    for (const QString &name : printers.names)
        m_printer->addItem(name == printers.defaultName ? QStringLiteral("%1 (varsayılan)").arg(name) : name, name);
    const QString shown = printers.names.contains(current.name) ? current.name : printers.defaultName;
    m_printer->setCurrentIndex(std::max(0, m_printer->findData(shown)));

    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setRange(1, kMostCopies);
    m_copies->setValue(current.copies);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (current.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Yazıcı:"), m_printer);
    form->addRow(QStringLiteral("&Kopya sayısı:"), m_copies);
    form->addRow(QStringLiteral("Sayfa yönü:"), orientation);
    form->addRow(buttons);
}

PrinterChoice PrinterSetupDialog::choice() const
{
    return {m_printer->currentData().toString(), m_copies->value(),
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait};
}

} // namespace zarneko
