// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/vardelin/vardelin.h"

#include "core/activitylog/logviewer.h"
#include "core/comparison/verdict.h"
#include "core/diagnostics/diagnostics.h"
#include "core/environment/calculatorcommand.h"
#include "core/platform/runtimeerror.h"
#include "gui/texts/guitexts.h"

#include <cmath>

namespace vardelin {

namespace {

// Where Enter leaves each box: down vehicle 1's column, down vehicle 2's, then "Auswerten".
int nextInChain(int number) {
    const auto& order = VardelinWindow::InputOrder;
    for (std::size_t at = 0; at + 1 < order.size(); ++at) {
        if (order.at(at) == number) {
            return order.at(at + 1);
        }
    }
    return 0;
}

} // namespace

Vardelin::Vardelin(Platform& platform, ProgramState& state)
    : m_platform(platform)
    , m_state(state) {}

FormWindow* Vardelin::createWindow() {
    auto* w = new VardelinWindow;
    // "Auswerten", "Neue Berechnung" and "Drucken" are actions, shown by their buttons; the heads'
    // double-click and the log picture's trigger theirs.
    connect(w->m_evaluateAction, &QAction::triggered, this, &Vardelin::evaluate);
    connect(w->m_newCalculationAction, &QAction::triggered, this, &Vardelin::newCalculation);
    connect(w->m_printAction, &QAction::triggered, this, &Vardelin::print);
    connect(w->m_calculatorButton, &QToolButton::clicked, this, &Vardelin::openCalculator);
    connect(w->m_renameAction, &QAction::triggered, this, &Vardelin::rename);
    connect(w->m_openLogAction, &QAction::triggered, this, &Vardelin::openLog);
    for (const int number : VardelinWindow::InputOrder) {
        TextBox* box = w->text(number);
        connect(box, &TextBox::keyPressed, this,
                [this, number](int keyAscii) { boxKeyPressed(number, keyAscii); });
        connect(box, &QLineEdit::textChanged, this, &Vardelin::boxChanged);
    }
    return w;
}

void Vardelin::onLoad() {
    VardelinWindow* w = controls();
    m_calculatorFile = calculatorPath(osVersion());
    w->m_headVehicle1->setCaption(m_state.vehicle1Name);
    w->m_headVehicle2->setCaption(m_state.vehicle2Name);
    w->m_separatorHint->setCaption(texts::SeparatorHint + QStringLiteral("\r\n") +
                                   texts::MakersNotice);
    const ProgramFacts& facts = m_platform.facts;
    QString updated;
    try {
        const QDateTime modified = m_platform.files.modificationTime(
            facts.directory() + QLatin1Char('\\') + facts.exeName() + QStringLiteral(".exe"));
        updated = m_platform.regional.dateTimeText(modified).left(10);
    } catch (const RuntimeError& error) {
        reportFailure(lcFiles, "program file's date not read", error);
        updated = texts::UnknownDate;
    }
    w->m_programInformation->setCaption(
        facts.exeName() + texts::VersionLine + QString::number(facts.major()) + QLatin1Char('.') +
        QString::number(facts.minor()) + QLatin1Char('.') + QString::number(facts.revision()) +
        texts::EditionLines + updated);
}

std::int32_t Vardelin::osVersion() {
    return getOSVersion(m_osVersion, m_platform.version, m_platform.messages);
}

void Vardelin::writeLog() {
    m_state.log.write(programLogPath(m_platform.facts), m_logText);
}

VehicleTexts Vardelin::vehicleTexts(int first) const {
    const VardelinWindow* w = controls();
    const int months = first == 1 ? 11 : 12;
    return {w->text(first)->text(),     w->text(first + 1)->text(), w->text(first + 2)->text(),
            w->text(first + 3)->text(), w->text(first + 4)->text(), w->text(months)->text()};
}

void Vardelin::evaluate() {
    VardelinWindow* w = controls();
    // The three verdict labels are hidden first. Nothing is drawn before the handler returns or a
    // message opens, so the hiding waits for either: an evaluation that stops hides them before
    // it says so, and one that succeeds shows its verdict label without hiding it first.
    bool verdictShown = false;
    const auto hideVerdict = [w, &verdictShown] {
        if (!verdictShown) {
            w->m_differenceUnderVehicle1->hide();
            w->m_differenceUnderVehicle2->hide();
            w->m_sameCost->hide();
        }
    };
    try {
        const VehicleTexts vehicle1 = vehicleTexts(1);
        const VehicleTexts vehicle2 = vehicleTexts(6);
        if (anyFieldEmpty(vehicle1, vehicle2)) {
            hideVerdict();
            m_platform.messages.show(texts::AllFieldsNeeded);
            w->text(1)->setFocus();
            return;
        }
        computeFigures(vehicle1, vehicle2, m_platform.regional, m_figures);
        showVerdict(verdictShown);
    } catch (const RuntimeError& error) {
        reportFailure(lcEvaluate, "evaluation stopped", error);
        hideVerdict();
        if (error.number() != BadFileNameOrNumber) {
            m_platform.messages.show(texts::InputError);
        }
    }
}

void Vardelin::showVerdict(bool& verdictShown) {
    VardelinWindow* w = controls();
    const Figures& f = m_figures;
    const Regional& regional = m_platform.regional;

    // The difference is worked out before anything is shown, so that a difference beyond the
    // double range fails the evaluation without a half-updated window.
    const PairRanks totals = pairRanks(f.Gesamtkosten1, f.Gesamtkosten2);
    const double difference = totals.vehicle1 == Rank::Dearer ? f.Gesamtkosten1 - f.Gesamtkosten2
                                                              : f.Gesamtkosten2 - f.Gesamtkosten1;
    if (totals.vehicle1 != Rank::Equal && !std::isfinite(difference)) {
        throw RuntimeError(Overflow);
    }

    // Each label gets its final text and colour at once, its figure cut as it is set: nothing
    // below can fail once the difference is known, and the window is not repainted before the
    // handler returns, so what anyone can see is the finished result.
    // The totals decide the verdict label, the only one of the three then visible.
    Label* const shown = totals.vehicle1 == Rank::Dearer    ? w->m_differenceUnderVehicle1
                         : totals.vehicle1 == Rank::Cheaper ? w->m_differenceUnderVehicle2
                                                            : w->m_sameCost;
    if (shown != w->m_sameCost) {
        shown->setCaption(cutToTwoDecimals(regional.doubleToText(difference)));
    }
    for (Label* label :
         {w->m_differenceUnderVehicle1, w->m_differenceUnderVehicle2, w->m_sameCost}) {
        label->setVisible(label == shown);
    }
    verdictShown = true;

    // Every pair by the same rule, its figures as text, cut to at most two digits after the
    // comma, never rounded.
    const auto show = [w, &regional](Label* label, double figure, Rank rank) {
        label->setForeColor(rankColour(rank));
        // Not by colour alone: the same rank as a word, for the tool tip and a screen reader.
        w->setRank(label, rank);
        label->setCaption(cutToTwoDecimals(regional.doubleToText(figure)));
    };
    for (const VardelinWindow::ResultPair& pair : w->resultPairs()) {
        const PairRanks ranks = pairRanks(f.*pair.figure1, f.*pair.figure2);
        show(pair.vehicle1, f.*pair.figure1, ranks.vehicle1);
        show(pair.vehicle2, f.*pair.figure2, ranks.vehicle2);
    }
    w->setRank(w->m_differenceUnderVehicle1, totals.vehicle1);
    w->setRank(w->m_differenceUnderVehicle2, totals.vehicle2);
    w->describeFigures();

    // The result may be printed now.
    w->m_printAction->setEnabled(true);

    // The title names the cheaper vehicle; three independent tests, in this order, as the form
    // has always made them.
    const QString& typ1 = m_state.vehicle1Name;
    const QString& typ2 = m_state.vehicle2Name;
    if (w->m_differenceUnderVehicle1->isShown()) {
        w->setCaption(verdictTitle(Rank::Dearer, typ1, typ2));
    }
    if (w->m_differenceUnderVehicle2->isShown()) {
        w->setCaption(verdictTitle(Rank::Cheaper, typ1, typ2));
    }
    if (w->m_sameCost->isShown()) {
        w->setCaption(verdictTitle(Rank::Equal, typ1, typ2));
    }
    w->m_announcement->announce(w->caption());

    // The evaluation goes into the log with the names and the title.
    m_logText = evaluationLogText(typ1, typ2, w->caption());
    writeLog();
}

void Vardelin::newCalculation() {
    VardelinWindow* w = controls();
    for (const int number : VardelinWindow::InputOrder) {
        w->text(number)->setText(QString());
    }
    w->text(1)->setFocus();
    w->setCaption(texts::ProgramName);
    w->m_announcement->clear();
    m_state.programRuns = true;
    m_logText = texts::NewCalculationEntry;
    writeLog();
    emit namesWanted();
    w->m_printAction->setEnabled(false);
    hide();
}

void Vardelin::print() {
    try {
        VardelinWindow* w = controls();
        const QString printedAt = m_platform.regional.dateTimeText(m_platform.clock.now());
        m_platform.printer.print(*w, w->caption(), printedAt);
    } catch (const RuntimeError& error) {
        reportFailure(lcPrint, "print refused", error);
        // A print that failed is said so, and not recorded as done.
        m_platform.messages.show(texts::CannotPrint);
        return;
    }
    m_logText = texts::PrintedEntry;
    writeLog();
}

void Vardelin::openCalculator() {
    m_logText =
        startCalculator(m_calculatorFile, m_platform.starter, m_platform.messages, m_platform.beep);
    writeLog();
}

void Vardelin::rename() {
    VardelinWindow* w = controls();
    emit renameRequested(w->m_headVehicle1->caption(), w->m_headVehicle2->caption());
}

void Vardelin::showVehicleNames(const QString& name1, const QString& name2) {
    VardelinWindow* w = controls();
    w->m_headVehicle1->setCaption(name1);
    w->m_headVehicle2->setCaption(name2);
}

void Vardelin::openLog() {
    openActivityLog(m_platform.files, m_platform.facts, m_platform.messages, m_platform.starter,
                    m_platform.events);
}

void Vardelin::boxKeyPressed(int number, int keyAscii) {
    if (keyAscii != EnterKeyCode) {
        return;
    }
    const int next = nextInChain(number);
    VardelinWindow* w = controls();
    if (next == 0) {
        w->m_evaluateButton->setFocus();
    } else {
        w->text(next)->setFocus();
    }
}

void Vardelin::boxChanged() {
    controls()->m_printAction->setEnabled(false);
}

} // namespace vardelin
