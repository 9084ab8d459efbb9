// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace vardelin {

// A picture box: a picture at its top left inside a sunken border, and a double-click event. When
// it has the focus it shows a focus mark, and Enter or Space do what a double-click does.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString& name, QWidget* parent);
    void setPicture(const QString& resource, QSize size);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vardelin
