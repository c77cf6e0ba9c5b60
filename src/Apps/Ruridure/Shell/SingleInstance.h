#pragma once

#include <QString>

// One instance per user: an exclusive advisory lock (flock) on a file in the user's runtime
// folder. The kernel drops the lock when the holding process dies, however it dies, so a crash
// never leaves a stale guard behind (a System V segment would stay after kill -9).
class CSingleInstanceGuard
{
public:
    // `name` is the guard's key; the lock file is "<runtime folder>/<name>.lock".
    explicit CSingleInstanceGuard(const QString &name);
    ~CSingleInstanceGuard();

    CSingleInstanceGuard(const CSingleInstanceGuard &) = delete;
    CSingleInstanceGuard &operator=(const CSingleInstanceGuard &) = delete;

    // True when this process now holds the lock; false when another process holds it or the
    // file cannot be opened.
    bool tryAcquire();
    bool isAttached() const { return m_fd >= 0; }
    // Lets the lock go (also done by the destructor); a second call does nothing.
    void detach();
    QString fileName() const { return m_fileName; }

    // The folder the lock lives in: XDG_RUNTIME_DIR when set and usable, else the temporary folder.
    static QString LockFolder();

private:
    QString m_fileName;
    int m_fd = -1;
};
