// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabewindow.h"

#include "gui/texts/guitexts.h"
#include "gui/toolkit/design.h"
#include "gui/toolkit/pictures.h"

namespace vardelin {

// Builds the naming window at a fixed layout in twips, 1440 to the inch: a heading, two captioned
// name boxes one above the other, and a row of two buttons. It only creates, places and styles the
// controls; the form that creates the window connects them through the public pointers.
FahrzeugtypeingabeWindow::FahrzeugtypeingabeWindow()
    : FormWindow(QStringLiteral("Fahrzeugtypeingabe"), texts::NamingTitle,
                 {twips(4680), twips(1965)}) {
    setWindowIcon(picture(QStringLiteral(":/pictures/vehicles.svg")));
    const QFont small = sansSerif(8.25, true);
    const QFont large = sansSerif(9.75, true);
    setFont(small);

    // Returns the label so that each call can add its own alignment or border.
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

    m_vehicle1NameBox = new TextBox(QStringLiteral("Text1"), this);
    // Label1 reaches from 120 to 2055 but the box starts at 1800, so the two overlap by 255 twips;
    // the box is created after the labels and therefore lies on top.
    m_vehicle1NameBox->setGeometry(twipsRect(1800, 360, 2775, 375));
    m_vehicle2NameBox = new TextBox(QStringLiteral("Text2"), this);
    m_vehicle2NameBox->setGeometry(twipsRect(1800, 1080, 2775, 375));
    for (TextBox* box : {m_vehicle1NameBox, m_vehicle2NameBox}) {
        box->setFont(large);
    }
    m_vehicle1NameBox->setAccessibleName(texts::FirstVehicle);
    m_vehicle2NameBox->setAccessibleName(texts::SecondVehicle);

    m_endButton = new CommandButton(QStringLiteral("Command1"), this);
    m_endButton->setGeometry(twipsRect(120, 1560, 2175, 375));
    m_endButton->setText(texts::EndCommand);
    m_onwardButton = new CommandButton(QStringLiteral("Command2"), this);
    m_onwardButton->setGeometry(twipsRect(2520, 1560, 2055, 375));
    m_onwardButton->setText(texts::OnwardCommand);
    for (CommandButton* button : {m_endButton, m_onwardButton}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFont(small);
    }

    // The calls form a chain and must stay in this order. Creation order alone would put the end
    // button before the onward button.
    setTabOrder(m_vehicle1NameBox, m_vehicle2NameBox);
    setTabOrder(m_vehicle2NameBox, m_onwardButton);
    setTabOrder(m_onwardButton, m_endButton);
    m_vehicle1NameBox->setFocus();
}

} // namespace vardelin
