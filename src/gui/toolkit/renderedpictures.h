// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <cstdint>
#include <span>

namespace vardelin {

// A picture as the SVG icon engine draws it at one size on a screen of device pixel ratio 1,
// rendered at build time (tools/renderpictures): premultiplied ARGB, line after line.
struct RenderedPicture {
    const char16_t* resource; // ":/pictures/new.svg"
    QSize requested;          // the size asked for
    QSize size;               // the size drawn, the picture's proportions kept inside it
    const std::uint32_t* pixels;
};

// Written by the build (renderedpictures.cpp in the build folder).
std::span<const RenderedPicture> renderedPictures();

} // namespace vardelin
