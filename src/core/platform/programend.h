// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// Ends the program at once: no further handler runs.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;
};

} // namespace vardelin
