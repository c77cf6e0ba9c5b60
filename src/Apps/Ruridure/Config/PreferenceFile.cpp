#include "Config/PreferenceFile.h"
#include "Config/ConfigLog.h"

#include "Basis/Common/StoredPassword.h"
#include "Basis/Common/XML.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

Q_LOGGING_CATEGORY(lcPreference, "ruridure.config.preference", QtInfoMsg)

namespace {

const QString kEnglishLocale = QStringLiteral("en_EN");

int ReadInt(QDomNode &section, const char *name)
{
    bool ok = false;
    const int value = CXML::GetChildNodeText(&section, QLatin1String(name)).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

bool ReadFlag(QDomNode &section, const char *name)
{
    return ReadInt(section, name) != 0;
}

QString ReadText(QDomNode &section, const char *name)
{
    return CXML::GetChildNodeText(&section, QLatin1String(name));
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString InRange(int value, int last)
{
    return value >= 0 && value <= last ? QString::number(value) : QStringLiteral("0");
}

// Moves a file that cannot be read out of the way under a name no earlier damaged file has.
QString KeepAside(const QString &path)
{
    QString aside = path + QLatin1String(CPreferenceFile::kDamagedSuffix);
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QLatin1String(CPreferenceFile::kDamagedSuffix) + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, aside) ? aside : QString();
}

bool LoadDocument(const QString &path, CXML &xml, QString *why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *why = QStringLiteral("no file");
        return false;
    }
    if (info.size() > CPreferenceFile::kMaxFileSize) {
        *why = QStringLiteral("%1 bytes, more than a preferences file holds").arg(info.size());
        return false;
    }
    if (!xml.LoadXML(path)) {
        *why = xml.GetLastError();
        return false;
    }
    return true;
}

// `olderForm`: a login value was stored by a release with the built-in stored-password key.
void ReadSections(QDomNode preference, _PREFERENCE_DATA &data, bool *olderForm)
{
    QDomNode section = CXML::GetChildNode(&preference, QStringLiteral("SYSTEM"));
    if (!section.isNull()) {
        data.date_format = static_cast<SYSTEM_DATE_FORMAT>(ReadInt(section, "date_format"));
        data.time_format = static_cast<SYSTEM_TIME_FORMAT>(ReadInt(section, "time_format"));
        data.current_language = static_cast<SYSTEM_CURRENT_LANGUAGE>(ReadInt(section, "current_language"));
        data.snapshot_path = ReadText(section, "snapshot_path");
        data.video_path = ReadText(section, "video_path");
    }
    const QString locale = PreferenceLocaleName(data.current_language);
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));

    section = CXML::GetChildNode(&preference, QStringLiteral("DEVICE"));
    if (!section.isNull()) {
        data.status_check = ReadInt(section, "status_check");
        data.live_stream = static_cast<DEVICE_LIVE_STREAM>(ReadInt(section, "live_stream"));
        data.live_buffering = ReadInt(section, "live_buffering") == 1;
    }
    section = CXML::GetChildNode(&preference, QStringLiteral("DISPLAY"));
    if (!section.isNull()) {
        data.osd_enable = ReadFlag(section, "osd_enable");
        data.osd_record_status = ReadFlag(section, "osd_record_status");
        data.osd_camera_name = ReadFlag(section, "osd_camera_name");
        data.osd_datetime = ReadFlag(section, "osd_datetime");
        data.osd_event_alert = ReadInt(section, "osd_event_alert");
        // These two were added later; files without them keep the buttons offered.
        if (!ReadText(section, "osd_enable_mic").isEmpty())
            data.osd_enable_mic = ReadFlag(section, "osd_enable_mic");
        if (!ReadText(section, "osd_enable_audio").isEmpty())
            data.osd_enable_audio = ReadFlag(section, "osd_enable_audio");
    }
    section = CXML::GetChildNode(&preference, QStringLiteral("USER"));
    if (!section.isNull()) {
        data.auto_login = ReadFlag(section, "auto_login");
        bool older1 = false;
        bool older2 = false;
        data.auto_login_value1 = DecryptStrBySEED(ReadText(section, "auto_login_value1"), &older1);
        data.auto_login_value2 = DecryptStrBySEED(ReadText(section, "auto_login_value2"), &older2);
        *olderForm = older1 || older2;
        data.last_session_recovery = ReadFlag(section, "last_session_recovery");
        data.userinfo_check_logout = ReadFlag(section, "userinfo_check_logout");
        data.auto_lockLogout_enable = ReadFlag(section, "auto_lockLogout_enable");
        data.auto_lockLogout = static_cast<USER_AUTO_LOCK_N_LOGOUT>(ReadInt(section, "auto_lockLogout"));
        data.auto_lockLogout_time = ReadInt(section, "auto_lockLogout_time");
        data.auto_lockLogout_security_level = ReadInt(section, "auto_lockLogout_security_level");
        data.auto_restore_enable = ReadFlag(section, "auto_restore_enable");
        data.auto_restore_min = ReadInt(section, "auto_restore_min");
        if (data.auto_restore_min < 1)
            data.auto_restore_min = 5;
        data.side_panel_pos = ReadInt(section, "side_panel_pos");
    }
    section = CXML::GetChildNode(&preference, QStringLiteral("LOG"));
    if (!section.isNull()) {
        data.log_storage_period = ReadInt(section, "log_storage_period");
        data.log_output_count = ReadInt(section, "log_output_count");
    }
    section = CXML::GetChildNode(&preference, QStringLiteral("EMERGENCY_RECORD"));
    if (!section.isNull()) {
        data.record_path = ReadText(section, "record_path");
        data.record_stream = ReadInt(section, "record_stream");
        data.record_period = ReadInt(section, "record_period");
    }
    section = CXML::GetChildNode(&preference, QStringLiteral("MAP"));
    if (!section.isNull()) {
        data.event_alert = ReadFlag(section, "event_alert");
        data.event_alert_sec = ReadInt(section, "event_alert_sec");
    }
}

} // namespace

QString PreferenceDateFormatText(SYSTEM_DATE_FORMAT value)
{
    return InRange(value, DATE_FORMAT_MM_DD_YYYY);
}

QString PreferenceTimeFormatText(SYSTEM_TIME_FORMAT value)
{
    return InRange(value, TIME_FORMAT_24H);
}

QString PreferenceLanguageText(SYSTEM_CURRENT_LANGUAGE value)
{
    return InRange(value, LANGUAGE_FRENCH);
}

QString PreferenceLiveStreamText(DEVICE_LIVE_STREAM value)
{
    return InRange(value, LIVE_STREAM_SECOND);
}

QString PreferenceAutoLockText(USER_AUTO_LOCK_N_LOGOUT value)
{
    return InRange(value, AUTO_LOGOUT);
}

QString PreferenceLocaleName(int language)
{
    static const char *const names[] = {"en_EN", "ko_KO", "it_IT", "ja_JA", "ru_RU", "de_DE", "fr_FR"};
    if (language < 0 || language > LANGUAGE_FRENCH)
        return QString();
    return QLatin1String(names[language]);
}

QString CPreferenceFile::FilePath(const QString &workDir)
{
    return QStringLiteral("%1/Preference.xml").arg(workDir);
}

_PREFERENCE_DATA CPreferenceFile::Defaults()
{
    _PREFERENCE_DATA data;
    data.snapshot_path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    data.video_path = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    data.record_path = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return data;
}

CPreferenceFile::ReadResult CPreferenceFile::Read(const QString &workDir, _PREFERENCE_DATA &data)
{
    data = Defaults();
    QLocale::setDefault(QLocale(kEnglishLocale));
    const QString path = FilePath(workDir);

    ReadResult result = ReadResult::Loaded;
    CXML xml;
    QString why;
    if (!LoadDocument(path, xml, &why)) {
        if (QFileInfo::exists(path)) {
            // The damaged file may still hold what the operator set; keep it for a person to read.
            const QString aside = KeepAside(path);
            qCWarning(lcPreference).noquote() << "preferences file" << path << "refused:" << why
                                              << (aside.isEmpty() ? QStringLiteral("- it could not be moved aside")
                                                                  : QStringLiteral("- kept as ") + aside);
            result = ReadResult::DamagedReplaced;
        } else {
            result = ReadResult::CreatedDefaults;
        }
        if (!Write(workDir, data) || !LoadDocument(path, xml, &why)) {
            qCWarning(lcPreference).noquote() << "preferences file" << path << "cannot be written - using the defaults";
            return ReadResult::Unavailable;
        }
    }

    const QDomNode preference = xml.FindNode(QStringLiteral("PREFERENCE"));
    if (preference.isNull()) {
        qCWarning(lcPreference).noquote()
            << "preferences file" << path << "has no PREFERENCE element - using the defaults";
        return ReadResult::NoPreferenceElement;
    }
    bool olderForm = false;
    ReadSections(preference, data, &olderForm);
    // Written again at once, so that the login values are under the user's own key from now on.
    if (olderForm && !Write(workDir, data))
        qCWarning(lcPreference).noquote()
            << "preferences file" << path << "keeps its login values in the older form: it cannot be written";
    return result;
}

bool CPreferenceFile::Write(const QString &workDir, const _PREFERENCE_DATA &data)
{
    const QString path = FilePath(workDir);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPreference).noquote()
            << "preferences file" << path << "cannot be opened for writing:" << file.errorString();
        return false;
    }
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("PREFERENCE"));

    writer.writeStartElement(QStringLiteral("SYSTEM"));
    writer.writeTextElement(QStringLiteral("date_format"), PreferenceDateFormatText(data.date_format));
    writer.writeTextElement(QStringLiteral("time_format"), PreferenceTimeFormatText(data.time_format));
    writer.writeTextElement(QStringLiteral("current_language"), PreferenceLanguageText(data.current_language));
    writer.writeTextElement(QStringLiteral("snapshot_path"), data.snapshot_path);
    writer.writeTextElement(QStringLiteral("video_path"), data.video_path);
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("DEVICE"));
    writer.writeTextElement(QStringLiteral("status_check"), QString::number(data.status_check));
    writer.writeTextElement(QStringLiteral("live_stream"), PreferenceLiveStreamText(data.live_stream));
    writer.writeTextElement(QStringLiteral("live_buffering"), Flag(data.live_buffering));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("DISPLAY"));
    writer.writeTextElement(QStringLiteral("osd_enable"), Flag(data.osd_enable));
    writer.writeTextElement(QStringLiteral("osd_record_status"), Flag(data.osd_record_status));
    writer.writeTextElement(QStringLiteral("osd_camera_name"), Flag(data.osd_camera_name));
    writer.writeTextElement(QStringLiteral("osd_datetime"), Flag(data.osd_datetime));
    writer.writeTextElement(QStringLiteral("osd_event_alert"), QString::number(data.osd_event_alert));
    writer.writeTextElement(QStringLiteral("osd_enable_mic"), Flag(data.osd_enable_mic));
    writer.writeTextElement(QStringLiteral("osd_enable_audio"), Flag(data.osd_enable_audio));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("USER"));
    writer.writeTextElement(QStringLiteral("auto_login"), Flag(data.auto_login));
    writer.writeTextElement(QStringLiteral("auto_login_value1"), EncryptStrBySEED(data.auto_login_value1));
    writer.writeTextElement(QStringLiteral("auto_login_value2"), EncryptStrBySEED(data.auto_login_value2));
    writer.writeTextElement(QStringLiteral("last_session_recovery"), Flag(data.last_session_recovery));
    writer.writeTextElement(QStringLiteral("userinfo_check_logout"), Flag(data.userinfo_check_logout));
    writer.writeTextElement(QStringLiteral("auto_lockLogout_enable"), Flag(data.auto_lockLogout_enable));
    writer.writeTextElement(QStringLiteral("auto_lockLogout"), PreferenceAutoLockText(data.auto_lockLogout));
    writer.writeTextElement(QStringLiteral("auto_lockLogout_time"), QString::number(data.auto_lockLogout_time));
    writer.writeTextElement(QStringLiteral("auto_lockLogout_security_level"),
                            QString::number(data.auto_lockLogout_security_level));
    writer.writeTextElement(QStringLiteral("auto_restore_enable"), Flag(data.auto_restore_enable));
    writer.writeTextElement(QStringLiteral("auto_restore_min"), QString::number(data.auto_restore_min));
    writer.writeTextElement(QStringLiteral("side_panel_pos"), QString::number(data.side_panel_pos));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("LOG"));
    writer.writeTextElement(QStringLiteral("log_storage_period"), QString::number(data.log_storage_period));
    writer.writeTextElement(QStringLiteral("log_output_count"), QString::number(data.log_output_count));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("EMERGENCY_RECORD"));
    writer.writeTextElement(QStringLiteral("record_path"), data.record_path);
    writer.writeTextElement(QStringLiteral("record_stream"), QString::number(data.record_stream));
    writer.writeTextElement(QStringLiteral("record_period"), QString::number(data.record_period));
    writer.writeEndElement();

    writer.writeStartElement(QStringLiteral("MAP"));
    writer.writeTextElement(QStringLiteral("event_alert"), Flag(data.event_alert));
    writer.writeTextElement(QStringLiteral("event_alert_sec"), QString::number(data.event_alert_sec));
    writer.writeEndElement();

    writer.writeEndElement();
    writer.writeEndDocument();

    if (writer.hasError()) {
        file.cancelWriting();
        qCWarning(lcPreference).noquote()
            << "preferences file" << path << "could not be written:" << file.errorString();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcPreference).noquote()
            << "preferences file" << path << "could not be committed:" << file.errorString();
        return false;
    }
    return true;
}

QString CPreferenceFile::ResultText(ReadResult result)
{
    switch (result) {
    case ReadResult::Loaded:
        return QStringLiteral("loaded");
    case ReadResult::CreatedDefaults:
        return QStringLiteral("created with the defaults");
    case ReadResult::DamagedReplaced:
        return QStringLiteral("damaged file kept aside, defaults written");
    case ReadResult::NoPreferenceElement:
        return QStringLiteral("no PREFERENCE element, defaults used");
    case ReadResult::Unavailable:
        return QStringLiteral("unavailable, defaults used");
    }
    return QString();
}
