#include "Policy/UserSaveOrder.h"

#include <QSet>
#include <QUuid>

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
    orderUpdates();
}

void CUserSaveOrder::orderUpdates()
{
    QList<int> pending;
    for (int i = 0; i < m_updated.size(); ++i)
        pending << i;
    QSet<int> parked;
    QSet<QString> inUse;
    for (const QPair<TySpUserInfo, TySpUserInfo> &pair : qAsConst(m_updated))
        inUse << pair.first->id << pair.second->id;
    for (const TySpUserInfo &user : qAsConst(m_created))
        inUse << user->id;
    // The pending user who still holds the ID that user `i` takes, else -1. A user who has had his
    // update holds his new ID; two users who want one ID are refused by the store whatever the order.
    const auto blocker = [&](int i) {
        const QString &taken = m_updated.at(i).second->id;
        if (taken == m_updated.at(i).first->id)
            return -1;
        for (int j : qAsConst(pending)) {
            if (j != i && !parked.contains(j) && m_updated.at(j).first->id == taken)
                return j;
        }
        return -1;
    };
    while (!pending.isEmpty()) {
        const auto free = std::find_if(pending.begin(), pending.end(), [&](int i) { return blocker(i) < 0; });
        if (free != pending.end()) {
            m_steps << Step {*free, QString()};
            pending.erase(free);
            continue;
        }
        // Every pending update waits for another: following the waits from any of them ends in a
        // ring, and one user of that ring gives his ID up first.
        QList<int> walked;
        int at = pending.first();
        while (!walked.contains(at)) {
            walked << at;
            at = blocker(at);
        }
        // No ID of the Save's users, and it never outlives the Save.
        QString placeholder;
        do {
            placeholder = QStringLiteral("parked-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        } while (inUse.contains(placeholder));
        inUse.insert(placeholder);
        m_steps << Step {at, placeholder};
        parked.insert(at);
    }
}

void CUserSaveOrder::Run(const std::function<void(const TySpUserInfo &stored)> &remove,
                         const std::function<void(const TySpUserInfo &stored, const TySpUserInfo &wanted)> &update,
                         const std::function<void(const TySpUserInfo &wanted)> &create,
                         const std::function<void(const TySpUserInfo &stored, const QString &placeholder)> &park) const
{
    for (const TySpUserInfo &user : m_removed)
        remove(user);
    for (const Step &step : m_steps) {
        const QPair<TySpUserInfo, TySpUserInfo> &pair = m_updated.at(step.updated);
        if (step.placeholder.isEmpty())
            update(pair.first, pair.second);
        else if (park)
            park(pair.first, step.placeholder);
    }
    for (const TySpUserInfo &user : m_created)
        create(user);
}

bool CUserSaveOrder::HeldAfter(const QString &id) const
{
    return std::any_of(m_updated.cbegin(), m_updated.cend(),
                       [&id](const QPair<TySpUserInfo, TySpUserInfo> &pair) { return pair.second->id == id; });
}
