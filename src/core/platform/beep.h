// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};

} // namespace vardelin
