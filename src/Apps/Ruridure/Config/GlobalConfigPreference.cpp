#include "Config/ConfigLog.h"
#include "Config/GlobalConfig.h"
#include "Policy/Authority.h"

#include <QLoggingCategory>
#include <QReadLocker>
#include <QWriteLocker>

void QGlobalConfig::initLoadPreference()
{
    _PREFERENCE_DATA data = GetPreferenceData();
    m_preferenceResult = CPreferenceFile::Read(m_strWorkDir, data);
    StorePreferenceData(data);
    if (m_preferenceResult != CPreferenceFile::ReadResult::Loaded)
        qCInfo(lcPreference).noquote() << "preferences:" << CPreferenceFile::ResultText(m_preferenceResult);
}

_PREFERENCE_DATA QGlobalConfig::GetPreferenceData() const
{
    QReadLocker locker(&m_preferenceLock);
    return m_PreferenceData;
}

void QGlobalConfig::StorePreferenceData(const _PREFERENCE_DATA &data)
{
    QWriteLocker locker(&m_preferenceLock);
    m_PreferenceData = data;
}

bool QGlobalConfig::SetPreferenceData(_PREFERENCE_DATA data)
{
    return CPreferenceFile::Write(m_strWorkDir, data);
}

QString QGlobalConfig::Preference_date_format(SYSTEM_DATE_FORMAT value)
{
    return PreferenceDateFormatText(value);
}

QString QGlobalConfig::Preference_time_format(SYSTEM_TIME_FORMAT value)
{
    return PreferenceTimeFormatText(value);
}

QString QGlobalConfig::Preference_current_language(SYSTEM_CURRENT_LANGUAGE value)
{
    return PreferenceLanguageText(value);
}

QString QGlobalConfig::Preference_live_stream(DEVICE_LIVE_STREAM value)
{
    return PreferenceLiveStreamText(value);
}

QString QGlobalConfig::Preference_auto_lockLogout(USER_AUTO_LOCK_N_LOGOUT value)
{
    return PreferenceAutoLockText(value);
}

int QGlobalConfig::GetPBStreamType() const
{
    switch (m_PreferenceData.live_stream) {
    case LIVE_STREAM_SECOND:
        return 1;
    case LIVE_STREAM_FIRST:
        return 0;
    default:
        return 2;
    }
}

int QGlobalConfig::GetLiveStreamType() const
{
    return GetPBStreamType();
}

bool QGlobalConfig::UserHoldsAudioRight()
{
    const QString loginId = Get_LoginUser();
    if (loginId.isEmpty())
        return true;
    // A login that names no user holds no right.
    const TySpUserInfo user = GetUserByID(loginId);
    if (!user)
        return false;
    return HasAuthority(user->authority, kAuthorityAudio);
}

bool QGlobalConfig::IsEnableAudioFunc()
{
    return m_PreferenceData.osd_enable_audio && UserHoldsAudioRight();
}

bool QGlobalConfig::IsEnableMicFunc()
{
    return m_PreferenceData.osd_enable_mic && UserHoldsAudioRight();
}
