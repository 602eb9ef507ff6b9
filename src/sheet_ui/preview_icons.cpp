// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet_ui/preview_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <cmath>
#include <functional>

namespace zarneko {

namespace {

// Side in pixels of each drawn icon; every drawing below uses coordinates inside this 24 by 24
// square.
constexpr int kSide = 24;

using Drawing = std::function<void(QPainter &)>;

// Outlines a sheet whose top-right corner is cut off 5 units along each edge. It is filled white
// and stroked with the painter's current pen.
void page(QPainter &p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// A magnifying glass with a mark inside its lens.
void lens(QPainter &p, const Drawing &mark)
{
    // The lens circle spans 3 to 16, so its centre is at 9.5, which is where the origin moves
    // before the mark is drawn. The thick round-capped handle is drawn between save and restore,
    // so the mark keeps the thin pen. The translation stays on the painter after this returns.
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.save();
    p.setPen(QPen(p.pen().color(), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    p.restore();
    p.translate(9.5, 9.5);
    mark(p);
}

// Arms 3.5 units long around the origin, so a caller translates to the point the cross should sit
// on.
void plus(QPainter &p)
{
    p.drawLine(QPointF(-3.5, 0), QPointF(3.5, 0));
    p.drawLine(QPointF(0, -3.5), QPointF(0, 3.5));
}

void minus(QPainter &p)
{
    p.drawLine(QPointF(-3.5, 0), QPointF(3.5, 0));
}

// A line with an arrow head at both ends.
void doubleArrow(QPainter &p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    // `along` is the unit direction from `from` to `to`, scaled to length 3, and `across` is that
    // direction turned a quarter. For example, (12,5) to (12,19) gives along (0,3) and across
    // (-3,0), so the head at (12,5) has barbs to (9,8) and (15,8).
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 3;
    const QPointF across(-along.y(), along.x());
    // Each end's barbs point back into the line: at `from` they point towards `to`, and at `to`
    // they point towards `from`.
    for (const auto &[tip, back] : {std::pair {from, along}, std::pair {to, -along}}) {
        p.drawLine(tip, tip + back + across);
        p.drawLine(tip, tip + back - across);
    }
}

// The paper in, the grey body and the paper out are drawn in that order, so the body covers the
// lower part of the top sheet and the out sheet lies over the body.
void printer(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
}

// One command's icon sources, tried in this order: the theme name, then the standard pixmap, then
// the drawing. SP_CustomBase marks a row that has no standard pixmap.
struct IconRow
{
    PreviewIcon icon;
    const char *themeName;
    QStyle::StandardPixmap standard; // SP_CustomBase: none
    Drawing drawing;
};

const std::vector<IconRow> &iconTable()
{
    // Built once, on the first call. Rows that have a standard pixmap carry an empty drawing,
    // which previewIcon never reaches for them.
    static const std::vector<IconRow> table {
        {PreviewIcon::ZoomFit, "zoom-fit-best", QStyle::SP_CustomBase,
            [](QPainter &p) {
                page(p, QRectF(5.5, 1.5, 13, 21));
                doubleArrow(p, QPointF(12, 5), QPointF(12, 19));
            }},
        {PreviewIcon::ZoomActual, "zoom-original", QStyle::SP_CustomBase,
            [](QPainter &p) {
                lens(p, [](QPainter &q) {
                    // A 7-pixel bold font fits "1:1" into the 12 by 10 box centred on the lens.
                    QFont font = q.font();
                    font.setPixelSize(7);
                    font.setBold(true);
                    q.setFont(font);
                    q.drawText(QRectF(-6, -5, 12, 10), Qt::AlignCenter, QStringLiteral("1:1"));
                });
            }},
        {PreviewIcon::ZoomWidth, "zoom-fit-width", QStyle::SP_CustomBase,
            [](QPainter &p) {
                page(p, QRectF(1.5, 4.5, 21, 15));
                doubleArrow(p, QPointF(4, 12), QPointF(20, 12));
            }},
        {PreviewIcon::ZoomIn, "zoom-in", QStyle::SP_CustomBase, [](QPainter &p) { lens(p, plus); }},
        {PreviewIcon::ZoomOut, "zoom-out", QStyle::SP_CustomBase, [](QPainter &p) { lens(p, minus); }},
        {PreviewIcon::FirstPage, "go-first", QStyle::SP_MediaSkipBackward, {}},
        {PreviewIcon::PreviousPage, "go-previous", QStyle::SP_ArrowLeft, {}},
        {PreviewIcon::NextPage, "go-next", QStyle::SP_ArrowRight, {}},
        {PreviewIcon::LastPage, "go-last", QStyle::SP_MediaSkipForward, {}},
        {PreviewIcon::MakeSheets, "document-new", QStyle::SP_CustomBase,
            [](QPainter &p) {
                // The back page is drawn first so the front page overlaps it. The green cross sits
                // on the front page, between save and restore so its pen does not carry over.
                page(p, QRectF(7.5, 1.5, 13, 17));
                page(p, QRectF(3.5, 5.5, 13, 17));
                p.save();
                p.setPen(QPen(QColor(0, 120, 0), 2.5));
                p.translate(10, 14);
                plus(p);
                p.restore();
            }},
        {PreviewIcon::PrinterSetup, "document-print-preview", QStyle::SP_CustomBase,
            [](QPainter &p) {
                printer(p);
                // The brush takes the pen's colour so the three dots (radius 0.8, at x 9, 12 and
                // 15, y 18) are solid.
                p.setBrush(p.pen().color());
                for (int i = 0; i < 3; ++i)
                    p.drawEllipse(QPointF(9 + 3 * i, 18), 0.8, 0.8);
            }},
        {PreviewIcon::Print, "document-print", QStyle::SP_CustomBase, printer},
        {PreviewIcon::Save, "document-save", QStyle::SP_DialogSaveButton, {}},
        {PreviewIcon::Open, "document-open", QStyle::SP_DialogOpenButton, {}},
        {PreviewIcon::Close, "window-close", QStyle::SP_DialogCloseButton, {}},
    };
    return table;
}

QIcon drawn(const Drawing &drawing)
{
    // The transparent fill leaves everything the drawing does not cover showing the button's
    // background. The default pen is 1 unit, dark grey.
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(50, 50, 50), 1));
    drawing(painter);
    // Painting is ended before the pixmap is wrapped into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon previewIcon(PreviewIcon icon)
{
    // The first row whose icon matches is used. An icon that has no row gives a null QIcon.
    for (const IconRow &row : iconTable()) {
        if (row.icon != icon)
            continue;
        // fromTheme gives a null icon when the desktop theme has no icon of that name, so the next
        // source is tried.
        if (const QIcon themed = QIcon::fromTheme(QString::fromLatin1(row.themeName)); !themed.isNull())
            return themed;
        if (row.standard != QStyle::SP_CustomBase)
            return QApplication::style()->standardIcon(row.standard);
        return drawn(row.drawing);
    }
    return {};
}

} // namespace zarneko
