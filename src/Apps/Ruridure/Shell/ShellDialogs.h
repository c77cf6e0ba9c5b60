#pragma once

#include <QString>

class QDialog;
class QWidget;

// The few plain boxes the shell shows: a Yes/No question, an error or warning box and the wait
// dialog. They stand where the widget set's skinned message box and loading dialog go once the
// shell is moved onto them; each window carries its text as its title, so that the desktop (and
// a test driving it) can find it by name.
namespace ShellDialogs {

enum { Yes = 2, No = 3 };

// Runs a modal Yes/No question; answers Yes (2) or No (3). Closing the box counts as No.
int AskYesNo(QWidget *parent, const QString &text, bool stayOnTop);
// Runs a modal box with one OK button.
void ShowWarning(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
// A modal wait dialog with the message and no close button; not shown yet.
QDialog *CreateWaitDialog(const QString &text, QWidget *parent);

} // namespace ShellDialogs
