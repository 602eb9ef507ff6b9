// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "sheet/printer_choice.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

namespace zarneko {

// The preview's printer setup: which printer, how many copies, which way up,
// which pages. It only chooses; printing is the preview's own command.
class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PrinterSetupDialog(const PrinterList &printers, const PrinterChoice &current, QWidget *parent);

    PrinterChoice choice() const;

private:
    QComboBox *m_printer;
    QSpinBox *m_copies;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QRadioButton *m_allPages;
    QRadioButton *m_somePages;
    QSpinBox *m_firstPage;
    QSpinBox *m_lastPage;
};

} // namespace zarneko
