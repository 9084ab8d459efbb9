// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/vardelin/figurewording.h"

#include "gui/vardelin/vardelinwindow.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace vardelin {

namespace {

// Marks a label whose text is decoration.
constexpr char DecorationProperty[] = "vardelinDecoration";

// The cast is unchecked: it holds because the constructor takes a Label as the parent, so a
// wording must never be moved to another kind of parent.
Label* figureOf(const QObject* wording) {
    return static_cast<Label*>(wording->parent());
}

// The wording: a label that labels its figure and is never on screen.
class AccessibleWording : public QAccessibleObject {
public:
    explicit AccessibleWording(FigureWording* wording)
        : QAccessibleObject(wording) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(figureOf(object()));
    }
    QAccessibleInterface* child(int index) const override {
        Q_UNUSED(index)
        return nullptr;
    }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        Q_UNUSED(child)
        return -1;
    }
    // The name is read from the figure's accessible description at each request, so the wording
    // keeps no copy that could fall out of step.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? figureOf(object())->accessibleDescription() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        // The match is a set of flags, so it is tested by bit. The pair says what the other object
        // is to this one: the figure is the one labelled, and AccessibleLabel answers with the
        // opposite half.
        if (!(match & QAccessible::Labelled)) {
            return {};
        }
        return {qMakePair(parent(), QAccessible::Relation(QAccessible::Labelled))};
    }
};

// A label of the comparison window as Qt presents a plain-text label (named by what it shows),
// labelled by its wording where it has one.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        // A name set explicitly wins, even over the decoration mark; only without one does the
        // shown text, or nothing for decoration, become the name.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (widget()->property(DecorationProperty).toBool()) {
                return {};
            }
            return static_cast<const Label*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        // Only a direct child counts, as a wording deeper down would belong to another label.
        auto* wording = widget()->findChild<FigureWording*>(QString(), Qt::FindDirectChildrenOnly);
        if (match & QAccessible::Label && wording != nullptr) {
            found.append(qMakePair(QAccessible::queryAccessibleInterface(wording),
                                   QAccessible::Relation(QAccessible::Label)));
        }
        return found;
    }
};

// Qt asks this factory for an interface to an object; null leaves the object to the other
// factories and Qt's defaults. A label qualifies only as a direct child of a VardelinWindow, so
// one inside a nested container keeps the default interface.
QAccessibleInterface* accessibleFigure(const QString& className, QObject* object) {
    Q_UNUSED(className)
    if (auto* wording = qobject_cast<FigureWording*>(object)) {
        return new AccessibleWording(wording);
    }
    auto* label = qobject_cast<Label*>(object);
    if (label != nullptr && qobject_cast<VardelinWindow*>(label->parentWidget()) != nullptr) {
        return new AccessibleLabel(label);
    }
    return nullptr;
}

} // namespace

FigureWording::FigureWording(Label* figure)
    : QObject(figure) {
    setObjectName(QStringLiteral("FigureWording"));
}

// An unchanged description ends here without an event, so an empty one on a fresh label creates no
// wording. The first real one creates the wording, which the figure owns and later calls reuse.
void FigureWording::describe(Label* figure, const QString& description) {
    if (figure->accessibleDescription() == description) {
        return;
    }
    figure->setAccessibleDescription(description);
    auto* wording = figure->findChild<FigureWording*>(QString(), Qt::FindDirectChildrenOnly);
    if (wording == nullptr) {
        wording = new FigureWording(figure);
    }
    // Sent after the description is stored, because a screen reader answering the event reads the
    // wording's name from the figure.
    QAccessibleEvent changed(wording, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void FigureWording::presentAsDecoration(Label* label) {
    label->setProperty(DecorationProperty, true);
}

void FigureWording::installAccessibility() {
    // The static's initialiser runs once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFigure);
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace vardelin
