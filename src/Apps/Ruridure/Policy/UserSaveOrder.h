#pragma once

#include "Policy/UserInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The order in which a Save brings the stored users to those the operator left: the users that go
// first, then the edited ones, then the new ones, so that a login ID that a user who goes or is
// renamed gives up is free for a new user of the same Save. The Setup copy's Save and its apply to
// the live hub both follow it.
class CUserSaveOrder
{
public:
    // Whether a stored record and a wanted one are of one user.
    using SameUser = std::function<bool(const _PX_USER_INFO &stored, const _PX_USER_INFO &wanted)>;

    CUserSaveOrder(const QList<TySpUserInfo> &stored, const QList<TySpUserInfo> &wanted, const SameUser &same);

    // `remove` for each stored user without a wanted one, then `update` for each stored user and
    // the wanted one of him, then `create` for each wanted user without a stored one; each in the
    // order of its list. Null records are left out.
    void Run(const std::function<void(const TySpUserInfo &stored)> &remove,
             const std::function<void(const TySpUserInfo &stored, const TySpUserInfo &wanted)> &update,
             const std::function<void(const TySpUserInfo &wanted)> &create) const;

    // Whether a stored user who stays has the login ID `id` once the Save is done.
    bool HeldAfter(const QString &id) const;

private:
    QList<TySpUserInfo> m_removed;
    QList<QPair<TySpUserInfo, TySpUserInfo>> m_updated;
    QList<TySpUserInfo> m_created;
};
