// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/evaluation.h"

#include "core/platform/runtimeerror.h"

#include <array>
#include <cmath>
#include <optional>

namespace vardelin {

namespace {

// Every step is one double operation, rounded before the next. With finite operands a result
// that is not finite can only come from an overflow, a division by zero or 0 / 0.
double checked(double result) {
    if (std::isnan(result)) {
        throw RuntimeError(InvalidOperation);
    }
    if (std::isinf(result)) {
        throw RuntimeError(Overflow);
    }
    return result;
}

double mul(double a, double b) {
    return checked(a * b);
}

double add(double a, double b) {
    return checked(a + b);
}

double div(double a, double b) {
    if (b == 0.0) {
        throw RuntimeError(a == 0.0 || std::isnan(a) ? InvalidOperation : DivisionByZero);
    }
    return checked(a / b);
}

// The formulas of one vehicle. Each input is converted where it is first used and the number kept
// for its later uses: the conversion depends on the text alone, so the figures and the step that
// stops at a text that is no number are those of converting it anew every time.
class Vehicle {
public:
    Vehicle(const VehicleTexts& texts, const Regional& regional)
        : m_texts(texts)
        , m_regional(regional) {}

    double price() const { return number(Price, m_texts.price); }
    double rate() const { return number(Rate, m_texts.rate); }
    double distance() const { return number(Distance, m_texts.distance); }
    double consumption() const { return number(Consumption, m_texts.consumption); }
    double fuelPrice() const { return number(FuelPrice, m_texts.fuelPrice); }
    double months() const { return number(Months, m_texts.months); }

    // Operands are read left to right, as the formulas are written.
    // rate × (price ÷ 100)
    double leaseMonth() const {
        const double r = rate();
        return mul(r, div(price(), 100.0));
    }
    // fuel price × (consumption × (distance ÷ 100))
    double fuelCost() const {
        const double p = fuelPrice();
        const double c = consumption();
        return mul(p, mul(c, div(distance(), 100.0)));
    }
    // months × (rate × (price ÷ 100))
    double leaseTotal() const {
        const double m = months();
        return mul(m, leaseMonth());
    }
    // The lease part first, then the fuel part, then their sum.
    double totalCost() const {
        const double lease = leaseTotal();
        const double fuel = fuelCost();
        return add(fuel, lease);
    }
    double fuelCostMonth() const {
        const double cost = fuelCost();
        return div(cost, months());
    }
    double costMonth() const {
        const double cost = totalCost();
        return div(cost, months());
    }
    // distance × (consumption ÷ 100)
    double litresTotal() const {
        const double d = distance();
        return mul(d, div(consumption(), 100.0));
    }
    double litresMonth() const {
        const double litres = litresTotal();
        return div(litres, months());
    }

private:
    enum Input { Price, Rate, Distance, Consumption, FuelPrice, Months, Inputs };
    double number(Input input, const QString& text) const {
        std::optional<double>& known = m_numbers[input];
        if (!known) {
            known = m_regional.textToDouble(text);
        }
        return *known;
    }
    const VehicleTexts& m_texts;
    const Regional& m_regional;
    mutable std::array<std::optional<double>, Inputs> m_numbers;
};

} // namespace

bool anyFieldEmpty(const VehicleTexts& v1, const VehicleTexts& v2) {
    bool empty = false;
    for (const VehicleTexts* v : {&v1, &v2}) {
        empty = empty || v->price.isEmpty() || v->rate.isEmpty() || v->distance.isEmpty() ||
                v->consumption.isEmpty() || v->fuelPrice.isEmpty() || v->months.isEmpty();
    }
    return empty;
}

void computeFigures(const VehicleTexts& vehicle1, const VehicleTexts& vehicle2,
                    const Regional& regional, Figures& f) {
    const Vehicle v1(vehicle1, regional);
    const Vehicle v2(vehicle2, regional);
    f.LeasingrateMonat1 = v1.leaseMonth();
    f.LeasingrateMonat2 = v2.leaseMonth();
    f.KraftstoffKosten1 = v1.fuelCost();
    f.KraftstoffKosten2 = v2.fuelCost();
    f.LeasingrateGesamt1 = v1.leaseTotal();
    f.LeasingrateGesamt2 = v2.leaseTotal();
    f.Gesamtkosten1 = v1.totalCost();
    f.Gesamtkosten2 = v2.totalCost();
    f.KraftstoffKostenMonat1 = v1.fuelCostMonth();
    f.KraftstoffKostenMonat2 = v2.fuelCostMonth();
    f.KostenMonat1 = v1.costMonth();
    f.KostenMonat2 = v2.costMonth();
    f.LiterMonat1 = v1.litresMonth();
    f.LiterMonat2 = v2.litresMonth();
    f.LiterGesamt1 = v1.litresTotal();
    f.LiterGesamt2 = v2.litresTotal();
}

} // namespace vardelin
