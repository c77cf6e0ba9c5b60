// What the first login of a run opens: the default favourite, the last session's arrangement on
// the operator's word, or the default tabs the user's rights allow.
#include "MainPanel.h"

#include "Config/FavoriteManager.h"
#include "Config/GlobalConfig.h"
#include "EventWait.h"
#include "MainWindowLink.h"
#include "TabWidget.h"
#include "Widgets/ColorMessageBox.h"

namespace REZEZIVED2 {

namespace {

constexpr int kDefaultFavoriteDelayMs = 5000;

// Full rights count only when every bit of kAllRights is set; otherwise the one asked-for bit
// decides. An authority of 0x0021 without full rights passes for 0x0020 and fails for 0x0400.
bool Holds(quint64 authority, quint64 bit)
{
    return (authority & QGlobalConfig::kAllRights) == QGlobalConfig::kAllRights || (authority & bit) != 0;
}

} // namespace

// Rights are not checked here for a favourite or a restored arrangement: slotProcessTryLogin calls
// closeForbiddenTabs once this returns.
void MainPanel::openFirstLoginScreen(const QString &id, const QString &restoreXml, bool autoRestore)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    // The favourites are applied by the main window, whose screen they rebuild.
    IMainWindowLink *window = IMainWindowLink::Get();
    QFavoriteManager manager;
    const QString defaultKey = config->GetDefaultFavoriteGuid();
    // A stored default key rules out the restore question, even when the key leads to no
    // favourite; that case falls through to the default tabs.
    if (!defaultKey.isEmpty()) {
        // A key that is not among this user's favourites gives a null favourite.
        const TySpFavoriteInfo favorite
            = config->IsUserFavorite(id, defaultKey) ? config->GetFavorite(defaultKey) : TySpFavoriteInfo();
        if (favorite) {
            mSleepAndProceeEvent(kDefaultFavoriteDelayMs);
            if (window)
                window->ApplyFavorite(*favorite);
            return;
        }
    } else if (autoRestore && !restoreXml.isEmpty()) {
        const QString question = tr("Are you sure you want to last session restore?");
        auto *box = new QColorMessageBox(QColorMessageBox::Question, QString(), question, QColorMessageBox::YesNo,
                                         nullptr, config->GetSkinLibrary());
        // Named like the program's other questions, so that the window list shows what it asks.
        box->setWindowTitle(question);
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
        // The box is deleted by hand after exec(), so it must not also delete itself on closing.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        // Any result other than 1 counts as no and leads to the default tabs.
        const bool yes = box->exec() == 1;
        delete box;
        if (yes) {
            const TySpFavoriteInfo favorite = manager.ConvertFavoriteXml(restoreXml);
            if (window)
                window->ApplyFavorite(*favorite);
            return;
        }
    }
    openDefaultTabs(id);
}

void MainPanel::openDefaultTabs(const QString &id)
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    const TySpUserInfo user = config->GetUserByID(id);
    if (!user || !m_pTabWidget)
        return;
    const quint64 authority = QGlobalConfig::EffectiveAuthority(user->authority);
    IMainWindowLink *window = IMainWindowLink::Get();
    // A kind the main window already shows is not opened twice; without a window link there is no
    // count to ask, and the tab is added.
    const auto open = [&](int kind) {
        if (!window || window->getExistPanelCount(kind) == 0)
            m_pTabWidget->addDisplay(EPrimaryClassification(kind));
    };
    if (Holds(authority, 0x0001))
        open(-2);
    if (Holds(authority, 0x0020))
        open(4);
    // Kind 15 needs no right, so it opens for every user found.
    open(15);
    // Models with LPR support get kind 18 in place of 9, 7 and 8, whatever the user's rights.
    if (IsFuncSupportLPR(config->GetLogoInfo()->model_code)) {
        open(18);
    } else {
        if (Holds(authority, 0x0400))
            open(9);
        if (Holds(authority, 0x0080))
            open(7);
        if (Holds(authority, 0x0100))
            open(8);
    }
    // A negative index means there is no such tab, and the current one stays.
    const int live = m_pTabWidget->GetTabIndex(ePrimaryLive1);
    if (live >= 0)
        m_pTabWidget->setCurrentIndex(live);
}

} // namespace REZEZIVED2
