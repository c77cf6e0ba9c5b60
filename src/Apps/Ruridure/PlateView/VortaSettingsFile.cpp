#include "VortaSettingsFile.h"

#include "Database/VortaDatabase.h"

#include <Basis/Common/StoredPassword.h>
#include <Basis/Common/XML.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kFileName = QStringLiteral("vortaInfo.xml");
const QString kDriver = QStringLiteral("QMYSQL");

QString Attribute(QDomNode node, const QString &name)
{
    return CXML::GetAttributeValue(&node, name);
}

int IntAttribute(QDomNode node, const QString &name)
{
    return CXML::GetInt(Attribute(node, name));
}

QString ReadPassword(QDomNode server)
{
    if (server.toElement().hasAttribute(QStringLiteral("enc_pwd")))
        return DecryptStrBySEED(Attribute(server, QStringLiteral("enc_pwd")));
    // Older files: the password's local 8-bit bytes in Base64, in effect plain text.
    QByteArray bytes = QByteArray::fromBase64(Attribute(server, QStringLiteral("pwd")).toLatin1());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

} // namespace

QString CVortaSettingsFile::Path()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(kFileName);
}

bool CVortaSettingsFile::Load(Database::QVortaDatabase &reader, CVortaSettings *settings)
{
    return Load(Path(), reader, settings);
}

bool CVortaSettingsFile::Load(const QString &path, Database::QVortaDatabase &reader, CVortaSettings *settings)
{
    CXML xml;
    if (!xml.LoadXML(path))
        return false;
    reader.ClearVortaEqInfo();
    reader.ClearVortaEnExType();
    CVortaSettings loaded;
    loaded.bUsed = reader.IsUsed();
    for (QDomNode node = xml.m_root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString tag = CXML::GetNodeName(node);
        if (tag == QLatin1String("server")) {
            loaded.bUsed = IntAttribute(node, QStringLiteral("use")) == 1;
            reader.SetUsed(loaded.bUsed);
            loaded.strIp = Attribute(node, QStringLiteral("ip"));
            loaded.strPort = Attribute(node, QStringLiteral("port"));
            loaded.strId = Attribute(node, QStringLiteral("id"));
            loaded.strPassword = ReadPassword(node);
            reader.SetDBInfo(QString(), kDriver, loaded.strIp, loaded.strPort, loaded.strId, loaded.strPassword);
        } else if (tag == QLatin1String("List")) {
            for (QDomNode item = node.firstChild(); !item.isNull(); item = item.nextSibling()) {
                _VortaEqInfo gate;
                gate.EqNo = Attribute(item, QStringLiteral("no"));
                gate.Name = Attribute(item, QStringLiteral("name"));
                gate.strNvrKey = Attribute(item, QStringLiteral("nvr_key"));
                gate.strNvrName = Attribute(item, QStringLiteral("nvr_name"));
                gate.SEqTypeID = IntAttribute(item, QStringLiteral("type"));
                gate.Used = IntAttribute(item, QStringLiteral("used"));
                gate.EqLocTypeID = -1;
                reader.PushVortaInfo(gate);
                loaded.listEqInfo.append(gate);
            }
        } else if (tag == QLatin1String("TypeList")) {
            for (QDomNode item = node.firstChild(); !item.isNull(); item = item.nextSibling()) {
                _VortaEnExType kind;
                kind.ID = IntAttribute(item, QStringLiteral("id"));
                kind.Name = Attribute(item, QStringLiteral("name"));
                reader.PushVortaEnExType(kind);
                loaded.listEnExType.append(kind);
            }
        }
    }
    if (settings)
        *settings = loaded;
    return true;
}

QByteArray CVortaSettingsFile::Text(const CVortaSettings &settings)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("info"));
    document.appendChild(root);
    QDomElement server = document.createElement(QStringLiteral("server"));
    server.setAttribute(QStringLiteral("use"), settings.bUsed ? QStringLiteral("1") : QStringLiteral("0"));
    server.setAttribute(QStringLiteral("ip"), settings.strIp);
    server.setAttribute(QStringLiteral("port"), settings.strPort);
    server.setAttribute(QStringLiteral("id"), settings.strId);
    server.setAttribute(QStringLiteral("enc_pwd"), EncryptStrBySEED(settings.strPassword));
    root.appendChild(server);
    if (!settings.listEqInfo.isEmpty()) {
        QDomElement list = document.createElement(QStringLiteral("List"));
        for (const _VortaEqInfo &gate : settings.listEqInfo) {
            QDomElement lpr = document.createElement(QStringLiteral("lpr"));
            lpr.setAttribute(QStringLiteral("no"), gate.EqNo);
            lpr.setAttribute(QStringLiteral("name"), gate.Name);
            lpr.setAttribute(QStringLiteral("nvr_key"), gate.strNvrKey);
            lpr.setAttribute(QStringLiteral("nvr_name"), gate.strNvrName);
            lpr.setAttribute(QStringLiteral("type"), QString::number(gate.SEqTypeID));
            lpr.setAttribute(QStringLiteral("used"), QString::number(gate.Used));
            list.appendChild(lpr);
        }
        root.appendChild(list);
    }
    if (!settings.listEnExType.isEmpty()) {
        QDomElement list = document.createElement(QStringLiteral("TypeList"));
        for (const _VortaEnExType &kind : settings.listEnExType) {
            QDomElement type = document.createElement(QStringLiteral("type"));
            type.setAttribute(QStringLiteral("id"), QString::number(kind.ID));
            type.setAttribute(QStringLiteral("name"), kind.Name);
            list.appendChild(type);
        }
        root.appendChild(list);
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r") + document.toString(1).toUtf8();
}

bool CVortaSettingsFile::Save(const CVortaSettings &settings, QString *error)
{
    return Save(Path(), settings, error);
}

bool CVortaSettingsFile::Save(const QString &path, const CVortaSettings &settings, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The file holds a login to another system: the user's alone, before a byte is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot make the file private");
        file.cancelWriting();
        return false;
    }
    const QByteArray text = Text(settings);
    if (file.write(text) != text.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
