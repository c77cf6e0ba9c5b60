/*
 * Passes each import request on as a signal with unchanged arguments and does no importing itself.
 */
#include "GlobalConfig.h"

void QGlobalConfig::ImportDatabase(QString statement)
{
    emit signalImportDatabase(statement);
}

void QGlobalConfig::ImportEventDatabase(QString statement, QByteArray eventIn, QByteArray eventOut, QByteArray schedule)
{
    emit signalImportEventDatabase(statement, eventIn, eventOut, schedule);
}
