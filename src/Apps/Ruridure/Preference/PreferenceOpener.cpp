#include "PreferenceOpener.h"

#include "Config/GlobalConfig.h"
#include "Database/ActiveLogDatabase.h"
#include "PreferenceDialog.h"
#include "PreferenceLogCategory.h"

namespace UI {

bool MayOpenPreference()
{
    QGlobalConfig *config = QGlobalConfig::GetInstance();
    if (!config->IsLogined())
        return false;
    const TySpUserInfo user = config->GetUserByID(config->Get_LoginUser());
    return user && (user->permission_level == 999 || user->permission_level == 0);
}

bool OpenPreferenceDialog()
{
    if (!MayOpenPreference()) {
        qCWarning(lcPreferenceDialog) << "preferences refused: the logged-in user may not change them";
        return false;
    }
    auto *dialog = new QPreferenceDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setFocus();
    dialog->exec();
    delete dialog;
    Database::QActiveLogDatabase::GetInstance()->SetDeletePeriod(
        QGlobalConfig::GetInstance()->m_PreferenceData.log_storage_period);
    return true;
}

} // namespace UI
