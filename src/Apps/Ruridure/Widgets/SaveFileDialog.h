#pragma once

// Qt's own save dialog as QFileDialog::getSaveFileName runs it, made on the heap rather than on the
// caller's stack: a window deleted while the dialog runs over it takes the dialog with it, and the
// call returns no choice instead of the dialog being freed from under the caller.
#include <QString>

#include <functional>

class QWidget;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace UI {

// What the operator chose in a save dialog: the path, and the filter selected when it was chosen
// (empty when the dialog does not say, as a stand-in that names only a path).
struct SaveChoice
{
    SaveChoice(const QString &chosenPath = QString(), const QString &selectedFilter = QString())
        : path(chosenPath)
        , filter(selectedFilter)
    { }
    QString path;
    QString filter;
};

// The chosen path and the filter selected with it; an empty path when cancelled, or when `parent`
// went while the dialog ran (the caller checks a QPointer to itself before it goes on). The dialog
// opens on the filter `selected` when that is one of `filter`'s.
SaveChoice AskSaveFileName(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                           const QString &selected = QString());

// Answers a save dialog: the path as the operator named it (empty when cancelled), and the filter
// selected with it.
using SaveNameAsker
    = std::function<SaveChoice(QWidget *parent, const QString &caption, const QString &start, const QString &filter)>;

// The file a save writes for the name chosen (the name with the suffix the program adds to it).
using WrittenPath = std::function<QString(const QString &chosen)>;

// Asks with `ask` (AskSaveFileName when empty) until a name is chosen or the dialog cancelled, and
// returns the file to write, `written(chosen)` (when empty: the name given the suffix of the filter
// selected with it, or of `filter`'s first pattern where that one has none, as "All Files (*)";
// WithFilterSuffix). The proposal `start` handed back untouched while a filter of another type is
// selected is first given that type's suffix in place of its own, as Qt's own dialog does when a
// type is picked and GTK's does not; a name with a suffix of the operator's stays as chosen. Asked
// again, Qt's dialog opens on the filter last selected. A dialog can only ask about replacing the
// name as chosen (GTK's checks the name typed, and Qt adds its default suffix after it): when the
// file to write differs from that name and exists, the skin's box asks whether to replace it, and
// No asks for a name again. Empty when cancelled, or when `parent` went while a dialog ran.
QString AskWrittenPath(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &start,
                       const QString &filter, const WrittenPath &written, const SaveNameAsker &ask = {});

// `path` with the suffix of the filter's first pattern ("*.csv", or a bare ".csv") when its file
// name has none.
QString WithFilterSuffix(const QString &path, const QString &filter);

} // namespace UI
