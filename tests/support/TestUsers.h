#pragma once

// The accounts the GUI tests log in with.
#include "Policy/UserInfo.h"

// An account with `authority` (by default every right), not yet stored: the test adds what it
// needs more (full access, every device) before its hub creates it.
inline QSharedPointer<_PX_USER_INFO> NewTestUser(const QString &id, const QString &password,
                                                 quint64 authority = _PX_USER_INFO::kAllRights)
{
    QSharedPointer<_PX_USER_INFO> user(new _PX_USER_INFO);
    user->id = id;
    user->password = password;
    user->authority = authority;
    return user;
}
