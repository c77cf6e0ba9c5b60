#include "Policy/UserSaveOrder.h"

#include <algorithm>

CUserSaveOrder::CUserSaveOrder(const QList<TySpUserInfo> &stored, const QList<TySpUserInfo> &wanted,
                               const SameUser &same)
{
    QList<TySpUserInfo> unmatched;
    for (const TySpUserInfo &user : wanted) {
        if (user)
            unmatched << user;
    }
    for (const TySpUserInfo &user : stored) {
        if (!user)
            continue;
        const auto match = std::find_if(unmatched.begin(), unmatched.end(),
                                        [&](const TySpUserInfo &other) { return same(*user, *other); });
        if (match == unmatched.end()) {
            m_removed << user;
            continue;
        }
        m_updated << qMakePair(user, *match);
        unmatched.erase(match);
    }
    m_created = unmatched;
}

void CUserSaveOrder::Run(const std::function<void(const TySpUserInfo &stored)> &remove,
                         const std::function<void(const TySpUserInfo &stored, const TySpUserInfo &wanted)> &update,
                         const std::function<void(const TySpUserInfo &wanted)> &create) const
{
    for (const TySpUserInfo &user : m_removed)
        remove(user);
    for (const QPair<TySpUserInfo, TySpUserInfo> &pair : m_updated)
        update(pair.first, pair.second);
    for (const TySpUserInfo &user : m_created)
        create(user);
}

bool CUserSaveOrder::HeldAfter(const QString &id) const
{
    return std::any_of(m_updated.cbegin(), m_updated.cend(),
                       [&id](const QPair<TySpUserInfo, TySpUserInfo> &pair) { return pair.second->id == id; });
}
