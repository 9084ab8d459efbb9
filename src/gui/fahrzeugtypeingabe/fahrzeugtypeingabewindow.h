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

    TextBox* m_vehicle1NameBox = nullptr;    // vehicle 1
    TextBox* m_vehicle2NameBox = nullptr;    // vehicle 2
    CommandButton* m_endButton = nullptr;    // "Ende"
    CommandButton* m_onwardButton = nullptr; // "Weiter  ---->"
};

} // namespace vardelin
