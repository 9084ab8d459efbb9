// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/texts/coretexts.h"

#include <QString>

// Every German text that the windows show or write, exactly as the forms have always shown it:
// blanks, umlauts, spelling and the spaced " !!" included. Each log entry begins with a blank.
// The core's texts are in core/texts/coretexts.h.
namespace vardelin::texts {

// The naming window.
inline const QString NamingTitle = QStringLiteral("Fahrzeugtypeingabe");
inline const QString NamingHeading = QStringLiteral("Angabe von zwei Fahrzeugtypen");
inline const QString FirstVehicle = QStringLiteral("1. Fahrzeug");
inline const QString SecondVehicle = QStringLiteral("2. Fahrzeug");
inline const QString DefaultName1 = QStringLiteral("Fahrzeug 1");
inline const QString DefaultName2 = QStringLiteral("Fahrzeug 2");
inline const QString EndCommand = QStringLiteral("Ende");
inline const QString OnwardCommand = QStringLiteral("Weiter  ---->");
inline const QString BothNamesNeeded = QStringLiteral("Beide Eingaben erforderlich !!");
inline const QString NamesMustDiffer =
    QStringLiteral("Die beiden Typen müssen sich unterscheiden !!");

// The comparison window's head area.
inline const QString SeparatorHint = QStringLiteral("(Trennzeichen müssen Kommas sein !!!)");
inline const QString MakersNotice = QStringLiteral("Freie Software ohne Gewähr");
// "<name>\r\nVersion <major>.<minor>.<revision>\r\nAusgabe vom 05.06.2002\r\nUpdate   vom <date>"
inline const QString VersionLine = QStringLiteral("\r\nVersion ");
inline const QString EditionLines = QStringLiteral("\r\nAusgabe vom 05.06.2002\r\nUpdate   vom ");
inline const QString UnknownDate = QStringLiteral("unbekannt");
// "Doppelclick" as the forms have always spelt it.
inline const QString RenameTip = QStringLiteral("Doppelclick für neue Bezeichnung");

// The rows of the input grid. "Kraftsoff" as the forms have always spelt it.
inline const QString ListPriceCaption = QStringLiteral("Listenpreis in €:");
inline const QString LeaseRateCaption = QStringLiteral("Leasingrate in %:");
inline const QString DistanceCaption = QStringLiteral("Kilometerleistung in km:");
inline const QString ConsumptionCaption = QStringLiteral("Verbrauch in l/100 km:");
inline const QString FuelPriceCaption = QStringLiteral("Literpreis Kraftsoff in €:");
inline const QString MonthsCaption = QStringLiteral("Leasingzeitraum in Monaten:");
// "Listenpreis in €: Fahrzeug 1": a box's name for a screen reader.
inline const QString ForVehicle = QStringLiteral(" Fahrzeug %1");

// The rows of the result grid. "Krafstoff" as the forms have always spelt it.
inline const QString LitresPerMonthCaption = QStringLiteral("Monatl.Krafstoffverbr. Liter:");
inline const QString LitresInAllCaption =
    QStringLiteral("Krafstoffverbr.im Leasingzeitraum in Liter:");
inline const QString FuelCostPerMonthCaption = QStringLiteral("Schnitt monatl.Krafstoffverbr. €:");
inline const QString FuelCostCaption =
    QStringLiteral("Krafstoffverbrauch im Leasingzeitraum in €:");
inline const QString LeaseRatePerMonthCaption = QStringLiteral("Leasingrate monatlich in €:");
inline const QString LeaseRateInAllCaption = QStringLiteral("Leasingrate gesamt in €:");
inline const QString CostPerMonthCaption = QStringLiteral("Schnitt monatl. Kosten in €:");
inline const QString TotalCostCaption = QStringLiteral("Gesamtkosten im Leasingzeitraum:");
inline const QString RowSeparator = QStringLiteral(" <---------->");
inline const QString DifferenceCaption = QStringLiteral("Differenz in €:");
inline const QString SameCost = QStringLiteral("Ausgaben identisch");

// The commands and pictures. The missing comma of "Startet neue Berechnung löscht alle Eingaben"
// is as the forms have always shown it.
inline const QString NewCalculationCommand = QStringLiteral("Neue Berechnung");
inline const QString NewCalculationTip =
    QStringLiteral("Startet neue Berechnung löscht alle Eingaben");
inline const QString PrintCommand = QStringLiteral("Drucken");
inline const QString PrintTip = QStringLiteral("Druckt aktuellen Bildschirm aus");
inline const QString EvaluateCommand = QStringLiteral("Auswerten");
inline const QString EvaluateTip = QStringLiteral("Startet die Berechnung");
inline const QString CalculatorTip = QStringLiteral("Startet den Rechner");
inline const QString CalculatorName = QStringLiteral("Rechner");
inline const QString LogPictureName = QStringLiteral("Protokoll");
inline const QString LogPictureDescription = QStringLiteral("Doppelklick öffnet das Protokoll");

// Message boxes of the comparison window. The lower-case "ihre" is as the form has always shown
// it.
inline const QString AllFieldsNeeded = QStringLiteral("Alle Felder müssen ausgefüllt werden !!");
inline const QString InputError =
    QStringLiteral("Es ist ein Fehler aufgetreten. Überprüfen Sie bitte ihre Eingaben !!");
inline const QString CannotPrint = QStringLiteral("Das Formular kann nicht gedruckt werden.");

// Log entries.
inline const QString ProgramStartedEntry = QStringLiteral(" wurde das Programm gestartet!");
inline const QString NewCalculationEntry = QStringLiteral(" wurde eine neue Berechnung gestartet");
inline const QString PrintedEntry = QStringLiteral(" wurde das Formular ausgedruckt");

} // namespace vardelin::texts
