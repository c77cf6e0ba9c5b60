#pragma once

#include "Config/PreferenceData.h"

#include <QString>

// Reading and writing "Preference.xml". The reader always leaves a complete record: defaults for
// what the file does not say. The writer replaces the file atomically, so an interrupted write
// leaves the previous file whole.
class CPreferenceFile
{
public:
    enum class ReadResult {
        Loaded, // the file was read (sections it lacks keep their defaults)
        CreatedDefaults, // there was no file: the defaults were written and read back
        DamagedReplaced, // the file was not readable XML: it was kept aside, the defaults were written
        NoPreferenceElement, // well-formed without a PREFERENCE element: defaults, the file is left alone
        Unavailable, // no file could be read or written: the defaults stay in memory
    };

    static constexpr const char *kFileName = "Preference.xml";
    // Where a damaged file is moved before the defaults replace it.
    static constexpr const char *kDamagedSuffix = ".damaged";
    // A preferences file is a few kilobytes; one far larger is not read.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    static QString FilePath(const QString &workDir);

    // Every field at its default; the folders are the user's pictures and movies folders.
    static _PREFERENCE_DATA Defaults();

    // Sets `data` to the defaults and reads the file over them. Sets the process default locale:
    // "en_EN", then that of the language read.
    static ReadResult Read(const QString &workDir, _PREFERENCE_DATA &data);
    // Writes the record; false when the file could not be written or committed (it is then left as
    // it was).
    static bool Write(const QString &workDir, const _PREFERENCE_DATA &data);
    // The text of the result, for log lines and tests.
    static QString ResultText(ReadResult result);
};
