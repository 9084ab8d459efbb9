// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/program/linuxplatform.h"

#include "core/linux/statehome.h"

namespace vardelin {

LinuxPlatform::LinuxPlatform(const QStringList& ownVariables)
    : m_files(PathMapping::forThisProgram(), std::chrono::seconds(1))
    , m_starter(PathMapping::forThisProgram(), ownVariables)
    , m_messages(m_facts)
    , m_platform{m_regional, m_clock, m_files,   m_facts,  m_starter, m_printer,
                 m_messages, m_beep,  m_version, m_events, m_end} {
    // What earlier versions kept between entries is of no use now.
    removeEarlierStamps();
}

} // namespace vardelin
