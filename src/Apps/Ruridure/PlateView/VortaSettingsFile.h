#pragma once

#include "Database/VortaStruct.h"

#include <QList>
#include <QString>

namespace Database {
class QVortaDatabase;
}

// What the parking-gate settings file holds besides its effect on the reader: the use flag, the
// four server texts and the gates and passage kinds in file order.
struct CVortaSettings
{
    bool bUsed = false;
    QString strIp;
    QString strPort;
    QString strId;
    QString strPassword;
    QList<_VortaEqInfo> listEqInfo;
    QList<_VortaEnExType> listEnExType;
};

// The settings file "vortaInfo.xml" of the plate-recognition link, in the application-data
// folder. The password is stored enciphered under the user's stored-password key ("enc_pwd");
// the plain Base64 "pwd" of older files is read, never written. The file is the user's alone
// (mode 0600) and is replaced whole: a failed save leaves the old file as it was.
class CVortaSettingsFile
{
public:
    static QString Path(); // makes the folder when it is missing

    // Reads the file into the reader (use flag, connection settings, gates, passage kinds) and
    // into `settings`. False, with the reader and `settings` untouched, when the file is missing
    // or does not parse. An empty "List" or "TypeList" is skipped; the sections after it are read.
    static bool Load(Database::QVortaDatabase &reader, CVortaSettings *settings);
    static bool Load(const QString &path, Database::QVortaDatabase &reader, CVortaSettings *settings);

    // Writes the whole file anew; false, with the reason in `error` (no secret in it), when it
    // cannot be written.
    static bool Save(const CVortaSettings &settings, QString *error);
    static bool Save(const QString &path, const CVortaSettings &settings, QString *error);

    // The file's text: the declaration ended by a lone carriage return, then the document.
    static QByteArray Text(const CVortaSettings &settings);
};
