/*
 * Holds the lock through an open descriptor: the constructor only builds the path, tryAcquire()
 * opens and locks the file, and detach() gives it back. m_fd is the whole state, -1 meaning not
 * held.
 */
#include "SingleInstance.h"

#include "ShellLog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString CSingleInstanceGuard::LockFolder()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
}

CSingleInstanceGuard::CSingleInstanceGuard(const QString &name)
    : m_fileName(LockFolder() + QLatin1Char('/') + name + QStringLiteral(".lock"))
{ }

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    detach();
}

bool CSingleInstanceGuard::tryAcquire()
{
    // flock() belongs to the open file, so a second open here would collide with our own lock.
    if (m_fd >= 0)
        return true;
    const QByteArray path = QFile::encodeName(m_fileName);
    // Not followed when it is a link, and never inherited by the programs we start.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qCWarning(lcShell).noquote() << "cannot open the instance lock" << m_fileName;
        return false;
    }
    // LOCK_NB fails at once instead of waiting for the other holder to exit.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CSingleInstanceGuard::detach()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    // The file itself stays on disk and is reused by the next start.
    m_fd = -1;
}
