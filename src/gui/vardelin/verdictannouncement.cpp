// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/vardelin/verdictannouncement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vardelin {

namespace {

QAccessibleInterface* accessibleAnnouncement(const QString& className, QObject* object) {
    Q_UNUSED(className)
    if (auto* announcement = qobject_cast<VerdictAnnouncement*>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

VerdictAnnouncement::VerdictAnnouncement(QWidget* parent, QWidget* carrier)
    : QWidget(parent)
    , m_carrier(carrier) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleAnnouncement);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setObjectName(QStringLiteral("VerdictAnnouncement"));
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the form's corner, so that it lies on the form like every control; it draws
    // nothing and lets clicks through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void VerdictAnnouncement::announce(const QString& text) {
    hide();
    m_carrier->setAccessibleDescription(text);
    setAccessibleName(text);
    show();
}

void VerdictAnnouncement::clear() {
    m_carrier->setAccessibleDescription(QString());
}

} // namespace vardelin
