#pragma once

#include <QString>

namespace Ledgerix {

// What is known of an SQLite database path before the driver touches it.
struct CSqliteFileCheck
{
    bool ok = false;
    bool existed = false; // the file was there before opening (otherwise SQLite creates it)
    QString error; // why the path is refused

    // Refuses a path that exists but is not a regular file, is empty, has no write permission or
    // cannot be read, and a missing file whose folder is missing or cannot be written. An empty
    // file is refused rather than taken as a new database: it is what a lost or truncated database
    // leaves behind, and writing a new schema into it would hide that.
    static CSqliteFileCheck Inspect(const QString &path);
};

} // namespace Ledgerix
