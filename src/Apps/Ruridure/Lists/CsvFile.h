#pragma once

// Saving a list as a CSV file: the save dialog (Qt's own, which tests replace), the folder it
// first offers, and the write itself, which goes through QSaveFile so that a failed or cut write
// leaves no file behind.
#include "Widgets/SaveFileDialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;
namespace GUI_SKIN {
class CSkinEntry;
}

namespace CsvFile {

// Answers a save dialog: the chosen path (empty when cancelled) and the filter selected with it.
using Asker = UI::SaveNameAsker;

// Replaces the dialog (tests); a null asker brings Qt's dialog back.
void SetAsker(Asker asker);
// The file to write: the path chosen, given the filter's suffix ("*.csv", or a bare ".csv") when
// its name has none; when that names a file that exists, the skin's box asks whether to replace
// it, and No asks for a name again. Empty when cancelled.
QString AskSavePath(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &caption, const QString &start,
                    const QString &filter);

// The user's desktop folder when it exists, else the home folder.
QString DefaultFolder();

// The bytes of a list's CSV file: the UTF-8 byte-order mark, then the lines, the header first.
QByteArray BomLines(const QStringList &lines);

// Writes the bytes whole, or nothing; on failure `error` says why.
bool Write(const QString &path, const QByteArray &bytes, QString *error);

// Tells the user in a skinned message box that `path` could not be saved, and why.
void TellNotSaved(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &path, const QString &error);

// Writes, and on failure tells the user in a skinned message box; true when the file exists.
bool WriteOrTell(QWidget *parent, GUI_SKIN::CSkinEntry *skin, const QString &path, const QByteArray &bytes);

} // namespace CsvFile
