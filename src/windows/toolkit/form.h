#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vardelin {

// The window of a form: fixed border, no minimise or maximise button, a close box that unloads.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(const QString& name, const QString& caption, QSize clientSize);

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A form keeps its state from its first use to the end of the program; its window exists only
// while it is loaded. Loading builds the window from its design values and runs Form_Load; showing
// loads first where needed; unloading discards the window and its controls, never the state.
class Form : public QObject {
    Q_OBJECT
public:
    bool isLoaded() const { return m_window != nullptr; }
    bool isShown() const { return m_window && m_window->isVisible(); }
    void load();
    void show();
    void hide();
    void unload();

signals:
    void unloaded();

protected:
    virtual FormWindow* createWindow() = 0;
    virtual void Form_Load() {}
    FormWindow* window() const { return m_window; }

private:
    QPointer<FormWindow> m_window;
    bool m_displayed = false;
};

} // namespace vardelin
