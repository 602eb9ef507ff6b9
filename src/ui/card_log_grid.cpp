// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "ui/card_log_grid.h"

#include "ui/window_definition.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

#include <vector>

namespace zarneko {

// The log's cells; the model shows rows 1.. and columns 1.. as its items and
// row 0 / column 0 as header data.
class CardLogModel : public QAbstractTableModel
{
public:
    explicit CardLogModel(QObject *parent)
        : QAbstractTableModel(parent)
        , m_cells(std::size_t(CardLog::kColumns * CardLog::kRows))
    { }

    QString cell(int column, int row) const { return m_cells[cellIndex(column, row)]; }

    void setCell(int column, int row, const QString &text)
    {
        QString &cell = m_cells[cellIndex(column, row)];
        if (cell == text)
            return;
        cell = text;
        if (column == 0 && row > 0)
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        else if (row == 0 && column > 0)
            emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
        else if (row > 0 && column > 0) {
            const QModelIndex item = createIndex(row - 1, column - 1);
            emit dataChanged(item, item, {Qt::DisplayRole});
        }
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : CardLog::kRows - 1; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : CardLog::kColumns - 1; }

    QVariant data(const QModelIndex &item, int role) const override
    {
        if (role == Qt::DisplayRole)
            return cell(item.column() + 1, item.row() + 1);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignTop);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole)
            return orientation == Qt::Vertical ? cell(0, section + 1) : cell(section + 1, 0);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignTop);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

private:
    static std::size_t cellIndex(int column, int row) { return std::size_t(row * CardLog::kColumns + column); }

    std::vector<QString> m_cells;
};

namespace {

// A header of fixed size. Qt would otherwise measure the texts of hundreds of
// headings whenever the grid lays itself out, for a size that is fixed anyway.
class FixedSizeHeader final : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override { return minimumSize(); }
};

} // namespace

CardLogGrid::CardLogGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new CardLogModel(this))
{
    setHorizontalHeader(new FixedSizeHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedSizeHeader(Qt::Vertical, this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false); // Tab leaves the grid for the next control
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Cells in the tooltip colour, headings in the button face.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    // The headers are set up before they get the model's thousand rows,
    // which then come in their size at once instead of being resized.
    const int rowPitch = window::kLogRowHeight + window::kLogGridLine;
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    verticalHeader()->setDefaultSectionSize(rowPitch);
    setModel(m_model);
    verticalHeader()->setFixedWidth(window::kLogColumnWidths[0] + window::kLogGridLine);
    horizontalHeader()->setFixedHeight(rowPitch);
    for (int column = 1; column < CardLog::kColumns; ++column)
        horizontalHeader()->resizeSection(
            column - 1, window::kLogColumnWidths[std::size_t(column)] + window::kLogGridLine);

    m_corner = findChild<QAbstractButton *>(); // the fixed corner cell, the view's only button
    if (m_corner)
        m_corner->installEventFilter(this);
}

bool CardLogGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Qt draws the corner as a lone heading without the line on its right;
    // drawn as the first of a row of headings it gets the grid line the
    // other fixed cells have.
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QPainter painter(m_corner);
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::Beginning;
        m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

CardLogGrid::~CardLogGrid() = default;

void CardLogGrid::writeCell(int column, int row, std::string_view text)
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return;
    m_model->setCell(column, row, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

QString CardLogGrid::cellText(int column, int row) const
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return {};
    return m_model->cell(column, row);
}

} // namespace zarneko
