#include "SaveFileDialog.h"

#include "ColorMessageBox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

namespace UI {

namespace {

// The code of a Yes/No box's Yes.
constexpr int kYesCode = 2;

// The suffix of the filter's first "*.ext", or of a filter that is a bare ".ext"; empty without one.
QString FilterSuffix(const QString &filter)
{
    static const QRegularExpression suffixOf(QStringLiteral("(?:^|\\*)\\.([A-Za-z0-9]+)"));
    return suffixOf.match(filter).captured(1);
}

} // namespace

QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const int result = dialog->exec();
    // Deleted with its parent while it ran: exec() has returned Rejected.
    if (!dialog)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

QString AskWrittenPath(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &start,
                       const QString &filter, const WrittenPath &written, const SaveNameAsker &ask)
{
    const QPointer<QWidget> alive(parent);
    QString from = start;
    for (;;) {
        const QString chosen
            = ask ? ask(parent, caption, from, filter) : AskSaveFileName(parent, caption, from, filter);
        if (chosen.isEmpty() || (parent && !alive))
            return QString();
        const QString path = written ? written(chosen) : WithFilterSuffix(chosen, filter);
        if (path == chosen || !QFileInfo::exists(path))
            return path;
        const QString question
            = QCoreApplication::translate("SaveFileDialog", "%1 already exists.\nDo you want to replace it?")
                  .arg(QFileInfo(path).fileName());
        const int answer = QColorMessageBox::Ask(new QColorMessageBox(QColorMessageBox::Question, QString(), question,
                                                                      QColorMessageBox::YesNo, parent, skin));
        if (parent && !alive)
            return QString();
        if (answer == kYesCode)
            return path;
        // Asked again where the operator was, with the name as chosen.
        from = chosen;
    }
}

QString WithFilterSuffix(const QString &path, const QString &filter)
{
    const QString suffix = FilterSuffix(filter);
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

} // namespace UI
