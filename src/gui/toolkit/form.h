// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace vardelin {

// The window of a form: fixed border, no minimise or maximise button, a close box that unloads.
// A screen reader sees it as a window (a frame), named by its caption.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(const QString& name, const QString& caption, QSize clientSize);

    // The caption exactly as given: a "[*]" in it is shown, not taken for Qt's placeholder of a
    // modified document, and a change is announced to screen readers.
    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_caption;
};

// A form keeps its state from its first use to the end of the program; its window exists only
// while it is loaded. Loading builds the window from its design values and runs onLoad; showing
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
    virtual void onLoad() {}
    FormWindow* window() const { return m_window; }

private:
    QPointer<FormWindow> m_window;
    bool m_displayed = false;
};

} // namespace vardelin
