// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/printed_cards_dialog.h"

#include "register/register_text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace zarneko {

namespace {

// The five headings, in the order the loop below fills the cells of each row: date, card range,
// sheets, series, output.
constexpr std::array<const char *, 5> kColumns {"Tarih", "Kartlar", "Sayfa", "Dizi", "Nereye"};

// Every cell is selectable and enabled but lacks the editable flag, so a double click never edits
// the register's text, in addition to the table's own NoEditTriggers.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

// Passes the entry's cards, whether they are the fixed series, and the entry's name as the run's
// name.
PrintedRun printedRunOf(const RegisterEntry &entry)
{
    return {entry.cards, entry.fixedSeries, entryName(entry)};
}

std::optional<PrintedChoice> choosePrintedCards(
    QWidget *parent, const std::vector<RegisterEntry> &entries, const PrintedChoice &chosen)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("printedCards"));
    dialog.setWindowTitle(QStringLiteral("Basılan kartlar"));
    dialog.setFont(parent->font());
    auto *rows = new QVBoxLayout(&dialog);
    rows->addWidget(new QLabel(QStringLiteral("Oyunda olacak baskıları seçin (tıklayarak birden çok): \"Rand\" ile "
                                              "basılan kartlar kayıttaki bilgilerle yeniden yapılır."),
        &dialog));
    // One row per register entry; an empty register gives an empty table, and "Seç" then returns
    // an empty choice rather than none.
    auto *table = new QTableWidget(int(entries.size()), int(kColumns.size()), &dialog);
    table->setObjectName(QStringLiteral("entries"));
    QStringList headers;
    for (const char *column : kColumns)
        headers << QString::fromUtf8(column);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Newest first: tonight's prints are the ones looked for.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Row k shows the entry k from the end: with 5 entries, row 0 is entries[4] and row 4 is
        // entries[0].
        const RegisterEntry &entry = entries[entries.size() - 1 - k];
        const int row = int(k);
        table->setItem(row, 0, cell(turkish.toString(entry.when.toLocalTime(), QStringLiteral("d MMMM yyyy HH:mm"))));
        table->setItem(
            row, 1, cell(cardRangeText(entry.firstCard(), entry.lastCard()), Qt::AlignRight | Qt::AlignVCenter));
        table->setItem(row, 2, cell(turkish.toString(entry.sheets()), Qt::AlignRight | Qt::AlignVCenter));
        table->setItem(row, 3, cell(entry.fixedSeries ? QStringLiteral("sabit seri") : QStringLiteral("Rand")));
        table->setItem(row, 4, cell(outputText(entry)));
    }
    // Each chosen index is turned into its row by the same reversal: with 5 entries, index 4
    // selects row 0. Indexes past the end are skipped, so a stale choice from a shorter register
    // does no harm.
    for (std::size_t index : chosen)
        if (index < entries.size())
            table->selectionModel()->select(table->model()->index(int(entries.size() - 1 - index), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    rows->addWidget(table, 1);

    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *all = buttons->addButton(QStringLiteral("&Hepsi"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("allButton"));
    QPushButton *none = buttons->addButton(QStringLiteral("H&içbiri"), QDialogButtonBox::ActionRole);
    none->setObjectName(QStringLiteral("noneButton"));
    QPushButton *take = buttons->addButton(QStringLiteral("&Seç"), QDialogButtonBox::AcceptRole);
    take->setObjectName(QStringLiteral("takeButton"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(all, &QPushButton::clicked, table, &QTableWidget::selectAll);
    QObject::connect(none, &QPushButton::clicked, table, &QTableWidget::clearSelection);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    rows->addWidget(buttons);
    take->setDefault(true);
    // Three quarters of the parent window's size in each direction.
    dialog.resize(parent->width() * 3 / 4, parent->height() * 3 / 4);

    // Cancelling, closing the window or Escape all reject, and the caller then keeps its own
    // choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintedChoice taken;
    // Rows are turned back into indexes of `entries` by the reversal: row 0 of 5 is index 4.
    for (const QModelIndex &row : table->selectionModel()->selectedRows())
        taken.push_back(entries.size() - 1 - std::size_t(row.row()));
    // Sorted ascending, so the result does not depend on the order the rows were clicked.
    std::sort(taken.begin(), taken.end());
    return taken;
}

} // namespace zarneko
