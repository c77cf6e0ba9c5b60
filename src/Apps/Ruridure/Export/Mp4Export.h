#pragma once

#include "Basis/Common/McxCapData.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class FFFileWriter;
class QGlobalConfig;

// The frames of several channels into one MP4 file per channel, each written by its own
// FFFileWriter on the caller's thread (there is no queue, whatever AddQueue says).
class Mp4Export
{
public:
    Mp4Export();
    ~Mp4Export();

    // One writer per device key that the configuration hub knows, named after `path`: with
    // `perChannel`, the path up to "[CH]" followed by "[<channel + 1>].mp4", else the path
    // followed by ".mp4". Creates no file. Non-zero: started; 0 when no key gave a writer or a
    // clip's folder is not a folder this process can write in, since such an export could only
    // end without its clips. The keys are looked up in `config`, the process-wide hub when it is
    // null.
    int Start(QString path, std::vector<QString> *keys, bool perChannel, QGlobalConfig *config = nullptr);
    int AddQueue(MCX_CAP_DATA *record) { return Write(record); }
    // -1 when no writer serves the record's channel, else the writer's answer; always -1 from a
    // writer that has failed (Failed()).
    int Write(MCX_CAP_DATA *record);
    // Closes every writer: their clips are complete and take their names. True when every
    // writer that saw a key frame closed its clip complete, and at least one did; otherwise
    // every clip is removed, since an export that lost a channel did not do what it was asked.
    bool Stop();
    // Closes every writer and removes what they wrote.
    void Discard();
    // A writer has failed for good: its clip cannot be made.
    bool Failed() const;
    // Some writer was started and not yet stopped or discarded.
    bool HasWriters() const { return !m_writers.empty(); }
    // Some writer has begun its clip (it saw a key frame).
    bool HasOpenClip() const;

    // The file name of a channel's clip for a path, as Start names it and the export dialog lists
    // it: the path up to "[CH]" followed by "[<channel + 1>].mp4"; a path without the marker
    // gets "_[<channel + 1>].mp4" in place of its ".mp4", so that the number never runs into the name.
    static QString ClipName(const QString &path, int channel, bool perChannel);
    // A device name made fit to be part of a file name: without path separators, the characters
    // file systems refuse ("\\/:?*<>|") and leading dots, so that a name such as "A/../B" cannot
    // lead the file out of its folder.
    static QString SafeFileTag(const QString &name);

private:
    bool release(bool keep);

    std::map<int, std::unique_ptr<FFFileWriter>> m_writers; // by channel number
    std::vector<QString> m_keys;
};
