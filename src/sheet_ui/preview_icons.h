// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QIcon>

namespace zarneko {

enum class PreviewIcon {
    ZoomFit,
    ZoomActual,
    ZoomWidth,
    ZoomIn,
    ZoomOut,
    FirstPage,
    PreviousPage,
    NextPage,
    LastPage,
    MakeSheets,
    PrinterSetup,
    Print,
    Save,
    Open,
    Close,
};

// The icon of a preview command: the desktop theme's where it has one, else
// the style's own or a simple drawing, so no button is ever blank.
QIcon previewIcon(PreviewIcon icon);

} // namespace zarneko
