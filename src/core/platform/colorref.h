// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace vardelin {

// The desktop's 24-bit colour reference: red in the lowest byte, green in the middle, blue in the
// highest.
using ColorRef = std::uint32_t;

constexpr ColorRef colorRef(int red, int green, int blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}

} // namespace vardelin
