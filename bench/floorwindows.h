// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <initializer_list>

namespace vardelin {
struct RenderedPicture;
}

// The start-up floor's two windows, written at build time by bench_describewindows from the
// program's own windows: stock Qt widgets only, with the program's places, texts, faces, colours,
// frames and pictures, and none of its logic.
QWidget* fahrzeugtypeingabeFloor();
QWidget* vardelinFloor();
// The face of the comparison window, which the program makes the application's font.
QFont floorApplicationFont();

// The pixels that the program's build rendered for a picture at a requested size.
const vardelin::RenderedPicture* picture(const char16_t* resource, QSize requested);
QPixmap pixmap(const vardelin::RenderedPicture* picture);
QIcon icon(std::initializer_list<const vardelin::RenderedPicture*> pictures);
