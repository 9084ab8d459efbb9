// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

namespace vardelin {

// A graphical command button: its picture above its caption. A focused button is clicked by Space
// and by Enter, as on the desktop the program comes from, and always shows its focus mark, also
// when the focus came by Enter or by the program rather than by Tab.
class CommandButton : public QToolButton {
    Q_OBJECT
public:
    CommandButton(const QString& name, QWidget* parent);
    void setPicture(const QString& resource, int size);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionToolButton* option) const override;
};

} // namespace vardelin
