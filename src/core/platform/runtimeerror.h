// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>

namespace vardelin {

// The program reacts to failures by number, as the desktop it was written for numbered them.
// Numbers below 1000 keep their desktop meaning; the program tests 13, 52, 53 and 76.
enum ErrorNumber : int {
    NoError = 0,
    InvalidProcedureCall = 5,
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    PrinterError = 482,
    // Ours: an operation without a result, such as 0 / 0.
    InvalidOperation = 1001,
};

// The one exception type of the platform layer. A handler that arms error handling catches it and
// reacts by number; nothing else catches it. The detail (what failed: a path, a text, a queue) and
// the system's own error number (errno, 0 for none) are for the diagnostics only.
class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number, QString detail = {}, int systemError = 0)
        : m_number(number)
        , m_detail(std::move(detail))
        , m_systemError(systemError) {}
    int number() const noexcept { return m_number; }
    const QString& detail() const noexcept { return m_detail; }
    int systemError() const noexcept { return m_systemError; }
    const char* what() const noexcept override { return "vardelin runtime error"; }

private:
    int m_number;
    QString m_detail;
    int m_systemError;
};

} // namespace vardelin
