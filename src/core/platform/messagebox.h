// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

enum MessageStyle : int { PlainOk = 0, StopIcon = 16, InformationIcon = 64 };

// A modal box with an OK button. An empty title shows the program's title.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString& text, int style = PlainOk, const QString& title = {}) = 0;
};

} // namespace vardelin
