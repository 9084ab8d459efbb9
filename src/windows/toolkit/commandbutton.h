#pragma once

#include <QToolButton>

namespace vardelin {

// A graphical command button: its picture above its caption. A focused button is clicked by Space
// and by Enter, as on the desktop the program comes from.
class CommandButton : public QToolButton {
    Q_OBJECT
public:
    CommandButton(const QString& name, QWidget* parent);
    void setPicture(const QString& resource, int size);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vardelin
