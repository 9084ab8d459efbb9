// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// The sixteen figures of an evaluation; suffix 1 is vehicle 1, suffix 2 vehicle 2.
struct Figures {
    double LeasingrateMonat1 = 0, LeasingrateMonat2 = 0;
    double KraftstoffKosten1 = 0, KraftstoffKosten2 = 0;
    double LeasingrateGesamt1 = 0, LeasingrateGesamt2 = 0;
    double Gesamtkosten1 = 0, Gesamtkosten2 = 0;
    double KraftstoffKostenMonat1 = 0, KraftstoffKostenMonat2 = 0;
    double KostenMonat1 = 0, KostenMonat2 = 0;
    double LiterMonat1 = 0, LiterMonat2 = 0;
    double LiterGesamt1 = 0, LiterGesamt2 = 0;
};

} // namespace vardelin
