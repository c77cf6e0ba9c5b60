#pragma once

namespace UI {

// Whether the logged-in user may change the preferences: only users of permission level 999 or 0.
bool MayOpenPreference();
// Runs the preferences dialog modally for a user who may, then hands the activity log its deletion
// period from the record, whichever way the dialog closed. False (and nothing opened) for anyone
// else: hiding the menu entry is no gate.
bool OpenPreferenceDialog();

} // namespace UI
