// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/messagebox.h"
#include "core/platform/programfacts.h"

namespace vardelin {

// A modal QMessageBox over the active window, with the icon the style asks for.
class QtMessageBox : public MessageBox {
public:
    explicit QtMessageBox(const ProgramFacts& facts);
    void show(const QString& text, int style, const QString& title) override;

private:
    const ProgramFacts& m_facts;
};

} // namespace vardelin
