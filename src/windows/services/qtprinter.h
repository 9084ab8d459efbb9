#pragma once

#include "core/platform/printer.h"

namespace vardelin {

// A fresh QPrinter on the default printer for every print; the image is scaled to fit the page
// with its aspect kept, centred at the top.
class QtPrinter : public Printer {
public:
    void print(const QImage& image) override;
};

} // namespace vardelin
