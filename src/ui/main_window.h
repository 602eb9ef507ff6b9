// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/batch_run.h"
#include "card/card_series.h"
#include "sheet/card_sheet.h"
#include "ui/access_code.h"

#include <QIcon>
#include <QRect>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zarneko {

// The platform's glyph of a close button, as the window's "&Kapat" shows it:
// the style's, from the desktop's icon theme when there is one, else Qt's
// own picture; made on the first call, then kept. The program's start makes
// it while its fonts load.
QIcon closeButtonGlyph();

class CardLogGrid;
class SheetOutput;
class OpenPictureDialog;

// The program's one window, Form1: the control strip, four card displays and
// the card log grid; it owns the card sheet and the open-picture dialog. Its
// handlers each call one operation and catch nothing: a failure is caught
// where the click reached the handler and goes on to the error box.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(CardRandom &random, QWidget *parent = nullptr);
    ~TForm1() override;

    CardSheet &sheet() { return m_sheet; }

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Edit1Change(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The controls the handlers use; every component is also found by name.
    struct Controls
    {
        QLineEdit *edit1 = nullptr;
        QPushButton *button5 = nullptr;
        QCheckBox *checkBox1 = nullptr;
        CardLogGrid *stringGrid1 = nullptr;
    };
    static Controls createControls(TForm1 *form);
    void createCardDisplays();
    void connectHandlers();

    CardSheet m_sheet;
    std::unique_ptr<SheetOutput> m_sheetOutput;
    Controls m_controls;
    CardSeries m_series;
    BatchRun m_batch;
    AccessCode m_accessCode;
    OpenPictureDialog *m_openPictureDialog1;
    std::vector<QRect> m_blanks; // Shape1 to Shape48, drawn in that order
};

} // namespace zarneko
