// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"

#include "gui/texts/guitexts.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"

namespace vardelin {

FahrzeugtypeingabeWindow::FahrzeugtypeingabeWindow()
    : FormWindow(QStringLiteral("Fahrzeugtypeingabe"), texts::NamingTitle,
                 {twips(4680), twips(1965)}) {
    setWindowIcon(picture(QStringLiteral(":/pictures/vehicles.svg")));
    const QFont small = sansSerif(8.25, true);
    const QFont large = sansSerif(9.75, true);
    setFont(small);

    // Each label is a child of the window, which deletes it, so the returned pointer serves only
    // for further settings and is not kept.
    const auto label = [this](const char* name, QRect geometry, const QString& caption,
                              const QFont& font) {
        auto* created = new Label(QString::fromLatin1(name), this);
        created->setGeometry(geometry);
        created->setDesignFont(font);
        created->setCaption(caption);
        return created;
    };
    label("Label3", twipsRect(120, 50, 4575, 255), texts::NamingHeading, small)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label("Label1", twipsRect(120, 360, 1935, 375), texts::FirstVehicle, large)->setSingleBorder();
    label("Label2", twipsRect(120, 1080, 2055, 375), texts::SecondVehicle, large)
        ->setSingleBorder();

    // The labels reach to 2055 and 2175 twips, but the boxes start at 1800. Created later, the
    // boxes lie on top and cover the overlap.
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    Text1->setGeometry(twipsRect(1800, 360, 2775, 375));
    Text2 = new TextBox(QStringLiteral("Text2"), this);
    Text2->setGeometry(twipsRect(1800, 1080, 2775, 375));
    for (TextBox* box : {Text1, Text2}) {
        box->setFont(large);
    }
    Text1->setAccessibleName(texts::FirstVehicle);
    Text2->setAccessibleName(texts::SecondVehicle);

    // The buttons end at 1560 + 375 = 1935 twips, just inside the window's height of 1965.
    Command1 = new CommandButton(QStringLiteral("Command1"), this);
    Command1->setGeometry(twipsRect(120, 1560, 2175, 375));
    Command1->setText(texts::EndCommand);
    Command2 = new CommandButton(QStringLiteral("Command2"), this);
    Command2->setGeometry(twipsRect(2520, 1560, 2055, 375));
    Command2->setText(texts::OnwardCommand);
    for (CommandButton* button : {Command1, Command2}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFont(small);
    }

    // Each pair starts where the one before ended, which makes one chain. Command2 comes before
    // Command1 in it, the reverse of the order in which they are created.
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command2);
    setTabOrder(Command2, Command1);
    Text1->setFocus();
}

} // namespace vardelin
