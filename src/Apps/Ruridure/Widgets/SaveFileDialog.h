#pragma once

// Qt's own save dialog as QFileDialog::getSaveFileName runs it, made on the heap rather than on the
// caller's stack: a window deleted while the dialog runs over it takes the dialog with it, and the
// call returns no choice instead of the dialog being freed from under the caller.
#include <QString>

class QWidget;

namespace UI {

// The chosen path; empty when cancelled, or when `parent` went while the dialog ran (the caller
// checks a QPointer to itself before it goes on). A name typed without a suffix gets
// `defaultSuffix` (without its dot) before the dialog asks whether to replace an existing file, so
// that the question is about the file that will be written.
QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                        const QString &defaultSuffix = QString());

} // namespace UI
