// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "main_window.h"

namespace zarneko {

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{ }

} // namespace zarneko
