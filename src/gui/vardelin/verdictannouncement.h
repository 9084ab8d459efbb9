// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace vardelin {

// Tells a screen reader the verdict when an evaluation has one. The bridge reports a new window
// title as a name change without the new text, which a screen reader cannot speak; an object of
// the notification role that becomes showing is spoken by its name. It draws nothing.
class VerdictAnnouncement : public QWidget {
    Q_OBJECT
public:
    explicit VerdictAnnouncement(QWidget* parent);

    // Shown anew with the text as its name, so that a repeated verdict is told again.
    void announce(const QString& text);
};

} // namespace vardelin
