// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// Presents every TextBox to a screen reader as Qt presents a line edit, with one difference:
// the box's text is one run of text attributes from its first character to its last. Qt's own
// interface reports an empty run at each offset, and a screen reader that joins the runs into
// the text it speaks (Orca) then drops the last character ("1,79" is read "1,7").
// Call before the first box is made; further calls do nothing.
void installTextBoxAccessibility();

} // namespace vardelin
