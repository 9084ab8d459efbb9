#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace vardelin {

// A single-line text box. Every key that gives a character is reported with its code (13 for
// Enter) before the box handles it as usual; a double-click is reported after the box's own
// handling. Like the desktop's single-line box it never holds a line break: a paste keeps the text
// up to the first one.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(const QString& name, QWidget* parent);

signals:
    void keyPressed(int characterCode);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void pasteFirstLine(QClipboard::Mode mode);
};

} // namespace vardelin
