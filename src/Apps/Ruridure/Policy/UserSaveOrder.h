#pragma once

#include "Policy/UserInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The order in which a Save brings the stored users to those the operator left: the users that go
// first, then the edited ones, then the new ones, so that a login ID that a user who goes or is
// renamed gives up is free for a new user of the same Save. Among the edited, a user who takes the
// login ID another edited user gives up comes after that one; where renames go round in a ring (a
// swap), one of the ring first moves to a placeholder ID of its own, so that a store that holds each
// ID once meets no two rows with one ID at any step. The Setup copy's Save and its apply to the live
// hub both follow it.
class CUserSaveOrder
{
public:
    // Whether a stored record and a wanted one are of one user.
    using SameUser = std::function<bool(const _PX_USER_INFO &stored, const _PX_USER_INFO &wanted)>;

    CUserSaveOrder(const QList<TySpUserInfo> &stored, const QList<TySpUserInfo> &wanted, const SameUser &same);

    // `remove` for each stored user without a wanted one, then `update` for each stored user and
    // the wanted one of him, then `create` for each wanted user without a stored one. Removals and
    // creations go in the order of their lists, updates in that of the stored list unless an ID they
    // take is still held. `park` gives a stored user of a ring the placeholder ID before the others'
    // updates; it may be empty where the store keeps no ID unique. Null records are left out.
    void Run(const std::function<void(const TySpUserInfo &stored)> &remove,
             const std::function<void(const TySpUserInfo &stored, const TySpUserInfo &wanted)> &update,
             const std::function<void(const TySpUserInfo &wanted)> &create,
             const std::function<void(const TySpUserInfo &stored, const QString &placeholder)> &park = {}) const;

    // Whether a stored user who stays has the login ID `id` once the Save is done.
    bool HeldAfter(const QString &id) const;

private:
    struct Step
    {
        int updated; // into m_updated
        QString placeholder; // empty: the update itself
    };

    void orderUpdates();

    QList<TySpUserInfo> m_removed;
    QList<QPair<TySpUserInfo, TySpUserInfo>> m_updated;
    QList<TySpUserInfo> m_created;
    QList<Step> m_steps;
};
