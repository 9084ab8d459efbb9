/*
 * Runs the program as two forms: naming comes first, the comparison follows it, and the program
 * ends once neither is loaded.
 */
#include "windows/program/program.h"

namespace vardelin {

Program::Program(Platform& platform)
    : m_platform(platform)
    , m_vardelin(platform)
    , m_naming(platform, m_vardelin) {
    m_vardelin.setNamingForm(&m_naming);
    connect(&m_naming, &Form::unloaded, this, &Program::namingUnloaded);
    connect(&m_vardelin, &Form::unloaded, this, &Program::comparisonUnloaded);
}

void Program::start() {
    m_naming.show();
}

void Program::namingUnloaded() {
    // A comparison loaded but still hidden would otherwise keep the program running without a
    // window.
    if (m_vardelin.isLoaded() && !m_vardelin.isShown()) {
        m_vardelin.show();
    }
    if (!m_vardelin.isLoaded()) {
        m_platform.end.end();
    }
}

void Program::comparisonUnloaded() {
    if (!m_naming.isLoaded()) {
        m_platform.end.end();
    }
}

} // namespace vardelin
