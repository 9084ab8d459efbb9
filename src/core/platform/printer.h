#pragma once

class QImage;

namespace vardelin {

// Prints an image on the default printer; throws RuntimeError(PrinterError) when it cannot.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void print(const QImage& image) = 0;
};

} // namespace vardelin
