// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace vardelin {

// The windows' pictures, as icons that draw each size the windows show from the pixels rendered
// at build time (the same pixels the SVG icon engine draws at that size), so that a start reads
// no SVG file and loads neither the SVG library nor its icon engine; any other size (a sharper
// screen, another style) is drawn from the SVG file, or, where Qt reads no SVG (the Windows
// program's static Qt), scaled from the nearest rendered size.
QIcon picture(const QString& resource);
QPixmap picturePixmap(const QString& resource, QSize size);

} // namespace vardelin
