#pragma once

#include "SqliteCli.h"

#include <QFile>
#include <QString>
#include <QIODevice>

// Builds a database file from an SQL script of the fixtures folder with the real sqlite3 client,
// then runs the extra statements on it.
#define BUILD_FIXTURE(file, fixtureName, extraSql) \
    do { \
        QFile script_(QStringLiteral(TEST_SOURCE_DIR "/fixtures/") + (fixtureName)); \
        QVERIFY2(script_.open(QIODevice::ReadOnly), qPrintable(script_.fileName())); \
        QString built_; \
        SQLITE_CLI((file), QString::fromUtf8(script_.readAll()) + (extraSql), &built_); \
    } while (false)

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
