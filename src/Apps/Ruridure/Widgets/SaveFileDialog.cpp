#include "SaveFileDialog.h"

#include <QFileDialog>
#include <QPointer>

namespace UI {

QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                        const QString &defaultSuffix)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    const int result = dialog->exec();
    // Deleted with its parent while it ran: exec() has returned Rejected.
    if (!dialog)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return result == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

} // namespace UI
