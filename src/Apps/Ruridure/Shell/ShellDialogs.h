#pragma once

#include <QString>

class QDialog;
class QWidget;

// The boxes the shell shows. With the skin loaded they are the widget set's skinned message box
// and loading dialog; before (or without) the skin, plain Qt boxes. Each window carries its text
// as its title, so that the desktop (and a test driving it) can find it by name.
namespace ShellDialogs {

enum { Yes = 2, No = 3 };

// Runs a modal Yes/No question; answers Yes (2) or No (3). Closing the box counts as No.
int AskYesNo(QWidget *parent, const QString &text, bool stayOnTop);
// Runs a modal box with one OK button; plain, for what goes wrong before the skin is there.
void ShowWarning(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
// A modal wait dialog with the message and no close button; not shown yet.
QDialog *CreateWaitDialog(const QString &text, QWidget *parent);

} // namespace ShellDialogs
