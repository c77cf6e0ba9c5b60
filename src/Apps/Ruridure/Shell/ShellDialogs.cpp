/*
 * The question and the wait dialog ask the global configuration for the skin at each call, so the
 * same call can give a plain window early on and a skinned one later. Warnings and errors skip
 * that lookup. Message boxes run their own event loop and are gone when the function returns,
 * whereas the wait dialog is handed back for the caller to show and delete.
 */
#include "ShellDialogs.h"

#include "Config/GlobalConfig.h"
#include "Widgets/ColorMessageBox.h"
#include "Widgets/LoadingDialog.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace ShellDialogs {

int AskYesNo(QWidget *parent, const QString &text, bool stayOnTop)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (!skin) {
        QMessageBox box(QMessageBox::Question, text, text, QMessageBox::Yes | QMessageBox::No, parent);
        if (stayOnTop)
            box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
        // Pressing Return without choosing a button answers No.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Yes : No;
    }
    auto *box
        = new QColorMessageBox(QColorMessageBox::Question, QString(), text, QColorMessageBox::YesNo, parent, skin);
    box->setWindowTitle(text);
    if (stayOnTop)
        box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    // If closing deleted the box, clickedCode() below would read a destroyed object, so it is kept
    // and deleted by hand.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->exec();
    const int code = box->clickedCode();
    delete box;
    return code == Yes ? Yes : No;
}

void ShowWarning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowError(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QDialog *CreateWaitDialog(const QString &text, QWidget *parent)
{
    GUI_SKIN::CSkinEntry *skin = QGlobalConfig::GetInstance()->GetSkinLibrary();
    if (skin) {
        auto *dialog = new QLoaddingDlg(text, parent, skin);
        dialog->SetHideCloseBtn(true);
        dialog->setModal(true);
        dialog->setWindowTitle(text);
        return dialog;
    }
    // CustomizeWindowHint drops the default window buttons; only the title asked for here remains,
    // so there is no close button.
    auto *dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowTitle(text);
    dialog->setModal(true);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addWidget(new QLabel(text, dialog));
    return dialog;
}

} // namespace ShellDialogs
