#pragma once

#include <QLabel>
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

// A picture box: a picture at its top left inside a sunken border, and a double-click event.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString& name, QWidget* parent);
    void setPicture(const QString& resource, QSize size);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace vardelin
