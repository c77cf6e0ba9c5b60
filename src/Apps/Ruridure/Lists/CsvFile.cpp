#include "CsvFile.h"

#include "Widgets/ColorMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcCsvFile, "ruridure.lists.csv", QtWarningMsg)

namespace CsvFile {

namespace {

Asker &CurrentAsker()
{
    static Asker asker;
    return asker;
}

} // namespace

void SetAsker(Asker asker)
{
    CurrentAsker() = std::move(asker);
}

QString AskSavePath(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &start,
                    const QString &filter)
{
    return UI::AskWrittenPath(parent, skin, caption, start, filter, {}, CurrentAsker());
}

QString DefaultFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QDir(desktop).exists())
        return desktop;
    return QDir::homePath();
}

QByteArray BomLines(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8();
    return bytes;
}

bool Write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool WriteOrTell(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &path, const QByteArray &bytes)
{
    QString error;
    if (Write(path, bytes, &error))
        return true;
    TellNotSaved(parent, skin, path, error);
    return false;
}

void TellNotSaved(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &path, const QString &error)
{
    qCWarning(lcCsvFile).noquote() << "cannot write" << path << ":" << error;
    const QString text = QCoreApplication::translate("CsvFile", "The file could not be saved:\n%1\n%2")
                             .arg(QDir::toNativeSeparators(path), error);
    QColorMessageBox::Ask(
        new QColorMessageBox(QColorMessageBox::Warning, QString(), text, QColorMessageBox::DoneOnly, parent, skin));
}

} // namespace CsvFile
