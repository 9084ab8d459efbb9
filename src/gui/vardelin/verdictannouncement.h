// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace vardelin {

// Tells a screen reader the verdict when an evaluation has one. The bridge reports a new window
// title as a name change without the new text, which a screen reader cannot speak; an object of
// the notification role that becomes showing is spoken by its name. It draws nothing.
// A screen reader that has fallen behind drops such events of objects without the focus, but
// never the focus itself, which it presents as it is when it comes to it: so the command that
// evaluates (which has the focus after a click or a key) is described by the verdict as well.
class VerdictAnnouncement : public QWidget {
    Q_OBJECT
public:
    // carrier: the command that evaluates.
    VerdictAnnouncement(QWidget* parent, QWidget* carrier);

    // Shown anew with the text as its name, so that a repeated verdict is told again; the carrier
    // is described by the text.
    void announce(const QString& text);
    // No verdict: the carrier is described by its tool tip again.
    void clear();

private:
    QWidget* m_carrier;
};

} // namespace vardelin
