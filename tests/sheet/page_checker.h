// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "card/card.h"
#include "sheet/sheet_page.h"

namespace zarneko {
class CardSheet;
}

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace zarneko::test {

// Looks at a sheet page turned into pixels (rendered, read from a PDF, or
// printed) in millimetres from the paper's corner.
class PageProbe
{
public:
    PageProbe(QImage page, double dpi);

    QColor at(QPointF mm) const;
    QRectF pixelRect(const QRectF &mm) const;
    const QImage &image() const { return m_image; }
    double dpi() const { return m_dpi; }

private:
    QImage m_image;
    double m_dpi;
};

bool near(const QColor &c, const QColor &expected, int tolerance = 40);

// A label of the sheet where the sheet's design places it, written out here
// rather than taken from the template under test: the label's name and its
// box in millimetres from the paper's corner.
struct LabelBox
{
    QString name;
    QRectF mm;
    bool cardNumber;
};
// All 64 labels, slot by slot, rows A, B, C, then the card number.
const std::vector<LabelBox> &sheetLabels();
// One of them by name ("Ka1", "Kb14", "KNo3").
LabelBox sheetLabel(const QString &name);

// Every failure found on a page that carries the stored card artwork in all
// four frames and these captions; empty when the page is right.
QStringList checkSheetPage(const QImage &page, double dpi, const QHash<QString, QString> &captions);

// A set of sixty numbers and card numbers 1 to 4, with one- and two-digit
// captions, written to the sheet through its targets.
QHash<QString, QString> knownSetCaptions();
// Writes captions to the sheet's labels through their card targets.
void writeCaptions(CardSheet &sheet, const QHash<QString, QString> &captions);

// The page on paper of the given colour, at the given resolution.
QImage renderPage(const SheetPage &page, double dpi, const QColor &paper = Qt::white);

// A page of a PDF file (the first one unless told) at the given resolution,
// through pdftoppm.
QImage pdfToImage(const QString &pdfPath, int dpi, QString *error, int page = 1);

// The captions of a set's cards on the sheet's labels, by label name.
QHash<QString, QString> setCaptions(const CardSet &set);
// The first sets of the start-up series, drawn card by card.
std::vector<CardSet> startUpSets(int count);

} // namespace zarneko::test
