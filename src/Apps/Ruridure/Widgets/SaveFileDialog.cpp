#include "SaveFileDialog.h"

#include "ColorMessageBox.h"

#include <QCoreApplication>
#include <QDir>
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

// The proposal `start` handed back as it was, while a filter of another type is selected: the
// proposal given that type's suffix ("shot.bmp" and "JPG Files": "shot.jpg"). Qt's own dialog swaps
// the suffix when a type is picked; GTK's leaves the name, so the suffix is the program's, not the
// operator's. Any other name is the operator's and stays as chosen.
QString ProposalOfTheSelectedType(const QString &chosen, const QString &start, const QString &selected)
{
    const QString selectedSuffix = FilterSuffix(selected);
    const QFileInfo proposal(start);
    const QString proposedSuffix = proposal.suffix();
    if (selectedSuffix.isEmpty() || proposedSuffix.isEmpty() || proposal.fileName().startsWith(QLatin1Char('.')))
        return chosen;
    if (QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()) != QDir::cleanPath(proposal.absoluteFilePath()))
        return chosen;
    // A filter of several patterns ("*.jpg *.jpeg") takes any of its own.
    static const QRegularExpression patterns(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    for (auto match = patterns.globalMatch(selected); match.hasNext();) {
        if (match.next().captured(1).compare(proposedSuffix, Qt::CaseInsensitive) == 0)
            return chosen;
    }
    return chosen.left(chosen.size() - proposedSuffix.size()) + selectedSuffix;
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
        const QString named = ProposalOfTheSelectedType(chosen, start, selected);
        const QString path = written ? written(named) : WithFilterSuffix(named, suffixFrom);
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
