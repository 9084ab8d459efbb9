// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabe.h"

#include "gui/texts/guitexts.h"
#include "gui/vardelin/vardelin.h"

namespace vardelin {

// Runs the form in which the two vehicles get their names. createWindow() ties the controls to the
// handlers; Enter leads from the first box to the second and on to Command2, whose handler checks
// the names, keeps them, signals them and unloads the form. editNames() brings the form up with
// names already filled in.
Fahrzeugtypeingabe::Fahrzeugtypeingabe(Platform& platform, Vardelin& vardelin)
    : m_platform(platform)
    , m_log(platform.files, platform.regional, platform.clock)
    , m_vardelin(vardelin) {}

FormWindow* Fahrzeugtypeingabe::createWindow() {
    auto* w = new FahrzeugtypeingabeWindow;
    connect(w->Command1, &QToolButton::clicked, this, &Fahrzeugtypeingabe::Command1_Click);
    connect(w->Command2, &QToolButton::clicked, this, &Fahrzeugtypeingabe::Command2_Click);
    connect(w->Text1, &TextBox::keyPressed, this, &Fahrzeugtypeingabe::Text1_KeyPress);
    connect(w->Text2, &TextBox::keyPressed, this, &Fahrzeugtypeingabe::Text2_KeyPress);
    connect(w->Text1, &TextBox::doubleClicked, this, &Fahrzeugtypeingabe::Text1_DblClick);
    connect(w->Text2, &TextBox::doubleClicked, this, &Fahrzeugtypeingabe::Text2_DblClick);
    return w;
}

void Fahrzeugtypeingabe::Form_Load() {
    // The form can be loaded again through editNames(), so the start entry is written only while
    // this flag is not set.
    if (m_vardelin.Programmläuft) {
        return;
    }
    m_log.write(StartupLogPath, texts::ProgramStartedEntry);
}

void Fahrzeugtypeingabe::Command1_Click() {
    m_platform.end.end();
}

void Fahrzeugtypeingabe::Command2_Click() {
    FahrzeugtypeingabeWindow* w = controls();
    const QString name1 = w->Text1->text();
    const QString name2 = w->Text2->text();
    if (name1.isEmpty() || name2.isEmpty()) {
        m_platform.messages.show(texts::BothNamesNeeded);
        w->Text1->setFocus();
        return;
    }
    // The comparison is exact: "A" and "a" count as two different names.
    if (name1 == name2) {
        m_platform.messages.show(texts::NamesMustDiffer);
        w->Text1->setFocus();
        return;
    }
    // The names are stored before the signal, so that a receiver reading Typ1 and Typ2 finds the
    // new ones, and the window goes last.
    Typ1 = name1;
    Typ2 = name2;
    emit vehiclesNamed(name1, name2);
    unload();
}

void Fahrzeugtypeingabe::editNames(const QString& name1, const QString& name2) {
    // The boxes belong to the window, so it is loaded before they are filled, and shown only after
    // that.
    load();
    controls()->Text1->setText(name1);
    controls()->Text2->setText(name2);
    show();
}

void Fahrzeugtypeingabe::Text1_KeyPress(int keyAscii) {
    if (keyAscii == EnterKeyCode) {
        controls()->Text2->setFocus();
    }
}

void Fahrzeugtypeingabe::Text2_KeyPress(int keyAscii) {
    if (keyAscii == EnterKeyCode) {
        controls()->Command2->setFocus();
    }
}

void Fahrzeugtypeingabe::Text1_DblClick() {
    controls()->Text1->setText(texts::DefaultName1);
}

void Fahrzeugtypeingabe::Text2_DblClick() {
    controls()->Text2->setText(texts::DefaultName2);
    // This is the last entry, so the focus moves on to Command2; a double click in Text1 leaves it
    // where it is.
    controls()->Command2->setFocus();
}

} // namespace vardelin
