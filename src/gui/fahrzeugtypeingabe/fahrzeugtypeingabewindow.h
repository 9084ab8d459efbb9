// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/toolkit/commandbutton.h"
#include "gui/toolkit/form.h"
#include "gui/toolkit/label.h"
#include "gui/toolkit/textbox.h"

namespace vardelin {

// The naming window with its controls at their design values.
class FahrzeugtypeingabeWindow : public FormWindow {
    Q_OBJECT
public:
    FahrzeugtypeingabeWindow();

    TextBox* Text1 = nullptr;          // vehicle 1
    TextBox* Text2 = nullptr;          // vehicle 2
    CommandButton* Command1 = nullptr; // "Ende"
    CommandButton* Command2 = nullptr; // "Weiter  ---->"
};

} // namespace vardelin
