// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/printer_setup_dialog.h"

#include "sheet/sheet_pages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace zarneko {

namespace {

// Upper bound of the copies spin box.
constexpr int kMostCopies = 999;

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const PrinterList &printers, const PrinterChoice &current, QWidget *parent)
    : QDialog(parent)
    , m_printer(new QComboBox(this))
    , m_copies(new QSpinBox(this))
    , m_portrait(new QRadioButton(QStringLiteral("&Dikey"), this))
    , m_landscape(new QRadioButton(QStringLiteral("Y&atay"), this))
    , m_allPages(new QRadioButton(QStringLiteral("&Tümü"), this))
    , m_somePages(new QRadioButton(QStringLiteral("A&ralık:"), this))
    , m_firstPage(new QSpinBox(this))
    , m_lastPage(new QSpinBox(this))
{
    setObjectName(QStringLiteral("printerSetup"));
    setWindowTitle(QStringLiteral("Yazıcı ayarları"));
    // Two choices of two each: a group for each, not one for the dialog.
    for (QRadioButton *pair : {m_portrait, m_allPages}) {
        // The four radio buttons share one parent and would all exclude each other. A group for
        // each pair makes the orientation and the page choice independent.
        auto *group = new QButtonGroup(this);
        group->addButton(pair);
        group->addButton(pair == m_portrait ? m_landscape : m_somePages);
    }
    m_printer->setObjectName(QStringLiteral("printerName"));
    for (const QString &name : printers.names)
        m_printer->addItem(name == printers.defaultName ? QStringLiteral("%1 (varsayılan)").arg(name) : name, name);
    const QString shown = printers.names.contains(current.name) ? current.name : printers.defaultName;
    // findData gives -1 when the name is not listed (or the list is empty); max turns that into
    // the first item.
    m_printer->setCurrentIndex(std::max(0, m_printer->findData(shown)));

    m_copies->setObjectName(QStringLiteral("copies"));
    m_copies->setRange(1, kMostCopies);
    // The spin box clamps the value to its range, so a stored count outside 1 to 999 shows
    // clamped.
    m_copies->setValue(current.copies);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape->setObjectName(QStringLiteral("landscape"));
    (current.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch();

    m_allPages->setObjectName(QStringLiteral("allPages"));
    m_somePages->setObjectName(QStringLiteral("somePages"));
    m_firstPage->setObjectName(QStringLiteral("firstPage"));
    m_lastPage->setObjectName(QStringLiteral("lastPage"));
    for (QSpinBox *page : {m_firstPage, m_lastPage})
        page->setRange(1, kMostSheets);
    // A first page of 0 means all pages, as choice() returns it. For example, first 3 and last 5
    // check the range and show 3 and 5.
    const bool some = current.firstPage > 0;
    m_firstPage->setValue(some ? current.firstPage : 1);
    m_lastPage->setValue(some ? current.lastPage : 1);
    (some ? m_somePages : m_allPages)->setChecked(true);
    // A range runs forwards: moving one end past the other takes it along.
    connect(m_firstPage, &QSpinBox::valueChanged, m_lastPage,
        [this](int first) { m_lastPage->setValue(std::max(first, m_lastPage->value())); });
    connect(m_lastPage, &QSpinBox::valueChanged, m_firstPage,
        [this](int last) { m_firstPage->setValue(std::min(last, m_firstPage->value())); });
    const auto enableRange = [this] {
        m_firstPage->setEnabled(m_somePages->isChecked());
        m_lastPage->setEnabled(m_somePages->isChecked());
    };
    connect(m_somePages, &QRadioButton::toggled, this, enableRange);
    // Run once here because the initial setChecked came before the connection and sent no toggled
    // signal to it.
    enableRange();
    auto *pages = new QHBoxLayout;
    pages->addWidget(m_allPages);
    pages->addWidget(m_somePages);
    pages->addWidget(m_firstPage);
    pages->addWidget(new QLabel(QStringLiteral("–"), this));
    pages->addWidget(m_lastPage);
    pages->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Giving the dialog as parent makes this its layout. The ampersand labels give each field a
    // keyboard mnemonic.
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Yazıcı:"), m_printer);
    form->addRow(QStringLiteral("&Kopya sayısı:"), m_copies);
    form->addRow(QStringLiteral("Sayfa yönü:"), orientation);
    form->addRow(QStringLiteral("Sayfalar:"), pages);
    form->addRow(buttons);
}

// The printer comes from the item data, not the shown text. Pages are 0 and 0 when all are chosen,
// matching what the constructor reads.
PrinterChoice PrinterSetupDialog::choice() const
{
    const bool some = m_somePages->isChecked();
    return {m_printer->currentData().toString(), m_copies->value(),
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, some ? m_firstPage->value() : 0,
        some ? m_lastPage->value() : 0};
}

} // namespace zarneko
