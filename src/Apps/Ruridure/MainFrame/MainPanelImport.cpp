#include "MainPanel.h"

#include "Database/ConfigDatabase.h"
#include "MainFrameLog.h"

namespace REZEZIVED2 {

// The live configuration database checks the text and keeps nothing of a refused or failed one;
// it logs why, without the text, which may hold users' passwords.
bool MainPanel::ImportDatabase(QString statement)
{
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const bool imported = database->ImportDatabase(statement);
    if (!imported)
        qCWarning(lcFrame).noquote() << "Setup import not stored:" << database->lastImportError();
    return imported;
}

bool MainPanel::ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule)
{
    Database::QConfigDatabase *database = Database::QConfigDatabase::GetInstance();
    const bool imported = database->ImportEventDatabase(statement, eventIn, eventOut, schedule);
    if (!imported)
        qCWarning(lcFrame).noquote() << "Setup event import not stored:" << database->lastImportError();
    return imported;
}

} // namespace REZEZIVED2
