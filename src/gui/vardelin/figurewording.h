// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/toolkit/label.h"

#include <QObject>

namespace vardelin {

// What a screen reader says with a figure of the comparison window: its row, its vehicle and its
// verdict word. They are the figure's description, and also the label of the figure, held by a
// wording object that no one sees: Orca reads no description of a label, but it says the label
// of any object before the object itself. The window's lines, read in a row, stay as they are
// shown, since the wording is no child of the window.
class FigureWording : public QObject {
    Q_OBJECT
public:
    // Gives the figure the description and its wording, and tells a screen reader of the change.
    static void describe(Label* figure, const QString& description);
    // Makes the labels of the window report their wording: call before the first label is made.
    static void installAccessibility();
    // A label that only guides the eye (an arrow between two figures): a screen reader finds it
    // with no name, so that it reads a row as its caption and its figures.
    static void presentAsDecoration(Label* label);

private:
    explicit FigureWording(Label* figure);
};

} // namespace vardelin
