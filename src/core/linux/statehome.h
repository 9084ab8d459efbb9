// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vardelin {

// The user's state folder by the freedesktop base-directory rules: $XDG_STATE_HOME when it is an
// absolute path, else <home>/.local/state, where home is $HOME or, without it, the home of the
// user's entry in the password database. Empty when there is no home at all.
QString stateHome();

// Removes the folder "vardelin/stamps" that earlier versions kept in the state folder, and only
// that folder: a symbolic link by that name, or a file, is left alone.
void removeEarlierStamps();

} // namespace vardelin
