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

SaveChoice AskSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                           const QString &selected)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!selected.isEmpty())
        dialog->selectNameFilter(selected);
    const int result = dialog->exec();
    // Deleted with its parent while it ran: exec() has returned Rejected.
    if (!dialog)
        return SaveChoice();
    const QStringList chosen = dialog->selectedFiles();
    const QString chosenFilter = dialog->selectedNameFilter();
    delete dialog.data();
    if (result != QDialog::Accepted || chosen.isEmpty())
        return SaveChoice();
    return SaveChoice(chosen.first(), chosenFilter);
}

QString AskWrittenPath(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &start,
                       const QString &filter, const WrittenPath &written, const SaveNameAsker &ask)
{
    const QPointer<QWidget> alive(parent);
    QString from = start;
    QString selected;
    for (;;) {
        const SaveChoice choice
            = ask ? ask(parent, caption, from, filter) : AskSaveFileName(parent, caption, from, filter, selected);
        const QString &chosen = choice.path;
        if (chosen.isEmpty() || (parent && !alive))
            return QString();
        selected = choice.filter;
        // The type the operator picked names the suffix of a name typed bare ("JPG Files" and
        // "front": "front.jpg"); a filter of no type of its own ("All Files (*)") leaves it to the first.
        const QString suffixFrom = FilterSuffix(selected).isEmpty() ? filter : selected;
        const QString path = written ? written(chosen) : WithFilterSuffix(chosen, suffixFrom);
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
