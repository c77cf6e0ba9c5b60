// The favourites' tab kinds, the display-panel kinds they stand for, and the rights they need.
#include "Config/FavoriteManager.h"

#include "Config/GlobalConfig.h"
#include "Policy/UserInfo.h"

namespace {

struct TabKind
{
    int tab;
    int classification;
    quint64 right;
};

// Tab kinds and display-panel kinds are both written into favourites and tab widgets, so the
// pairs may not change.
constexpr TabKind kTabKinds[] = {
    {TAB_LIVE1, 0, 1},    {TAB_LIVE2, 1, 1},      {TAB_LIVE3, 2, 1},
    {TAB_LIVE4, 3, 1},    {TAB_PLAYBACK1, 5, 32}, {TAB_PLAYBACK2, 6, 32},
    {TAB_STATUS, 7, 128}, {TAB_LOG, 8, 256},      {TAB_MAP1, 10, 1024},
    {TAB_MAP2, 11, 1024}, {TAB_MAP3, 12, 1024},   {TAB_MAP4, 13, 1024},
    {TAB_MAP5, 14, 1024}, {TAB_EVENT, 15, 2048},  {TAB_DECODER, 17, QFavoriteManager::kAnyRight},
};

} // namespace

int QFavoriteManager::ClassificationToTab(int classification)
{
    for (const TabKind &kind : kTabKinds)
        if (kind.classification == classification)
            return kind.tab;
    return TAB_NONE;
}

int QFavoriteManager::TabToClassification(int tab)
{
    for (const TabKind &kind : kTabKinds)
        if (kind.tab == tab)
            return kind.classification;
    return -1;
}

quint64 QFavoriteManager::TabRight(int tab)
{
    for (const TabKind &kind : kTabKinds)
        if (kind.tab == tab)
            return kind.right;
    return kAnyRight;
}

bool QFavoriteManager::IsAllowTab(QSharedPointer<_PX_USER_INFO> user, tagFavoriteTab tab)
{
    if (!user)
        return false;
    // The rights the user editor does not offer are held by every user (the hub's lookups
    // grant them), so a favourite opens what the main panel would let the user open.
    const quint64 authority = QGlobalConfig::EffectiveAuthority(user->authority);
    if ((authority & kAnyRight) == kAnyRight)
        return true;
    return (authority & TabRight(tab.id)) != 0;
}

bool QFavoriteManager::IsAllowPanel(QSharedPointer<_PX_USER_INFO> user, tagFavoritePanel panel)
{
    for (const tagFavoriteTab &tab : panel.tabs)
        if (IsAllowTab(user, tab))
            return true;
    return false;
}
