// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include <QString>

#include <functional>

namespace zarneko {

// The one display of a failure: a stop icon, the message worded as
// failureText() words it and an OK button, captioned with the application's
// title.
class ErrorBox
{
public:
    // Receives the caption and the text instead of a modal box (tests).
    using Presenter = std::function<void(const QString &caption, const QString &text)>;

    static void show(const QString &message);

    // An empty presenter brings back the real box.
    static void setPresenter(Presenter presenter);

    // The caption of a program whose title is not its executable's name
    // ("Zarneko Çekiliş"); empty brings back the title from the executable.
    static void setCaption(const QString &caption);
};

} // namespace zarneko
