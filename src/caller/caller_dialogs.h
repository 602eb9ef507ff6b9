// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zarneko {

// What the window puts to the organiser in a box of its own: a yes-or-no
// question ("Evet" / "Hayır", Enter gives the default answer) and a notice to
// acknowledge. Tests answer in their place.
struct CallerDialogs
{
    std::function<bool(QWidget *parent, const QString &question, bool yesByDefault)> ask;
    std::function<void(QWidget *parent, const QString &notice)> tell;

    // Message boxes captioned with the window's title.
    static CallerDialogs messageBoxes();
};

} // namespace zarneko
