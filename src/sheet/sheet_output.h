// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QObject>

class QWidget;

namespace zarneko {

class CardSheet;

// Preview and printing of the card sheet. Failures are ProgramErrors.
class SheetOutput : public QObject
{
    Q_OBJECT
public:
    SheetOutput(CardSheet &sheet, QWidget *window);
    ~SheetOutput() override;

    // Composes the page once and shows it in the preview window; the main
    // window stays usable meanwhile.
    void previewSheet();
    // Prints the sheet on the chosen (else the default) printer, no dialog.
    void printSheet();

private:
    CardSheet &m_sheet;
    QWidget *m_window;
};

} // namespace zarneko
