#include "CsvFile.h"

#include "Widgets/ColorMessageBox.h"
#include "Widgets/SaveFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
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

namespace {

// The suffix of the filter's first "*.ext", or of a filter that is a bare ".ext"; empty without one.
QString FilterSuffix(const QString &filter)
{
    static const QRegularExpression suffixOf(QStringLiteral("(?:^|\\*)\\.([A-Za-z0-9]+)"));
    return suffixOf.match(filter).captured(1);
}

} // namespace

QString AskSavePath(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    // The dialog adds the suffix itself, so that its question about replacing a file is about the
    // one written: added after it, a bare "status" replaced "status.csv" unasked.
    const QString path = CurrentAsker() ? CurrentAsker()(parent, caption, start, filter)
                                        : UI::AskSaveFileName(parent, caption, start, filter, FilterSuffix(filter));
    return WithFilterSuffix(path, filter);
}

QString WithFilterSuffix(const QString &path, const QString &filter)
{
    const QString suffix = FilterSuffix(filter);
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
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
