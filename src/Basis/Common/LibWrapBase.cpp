/*
 * Binds one shared library at a time and hands out the addresses of its symbols. LoadBy turns a
 * plain name into a file name and passes it to Load; GetProc then resolves symbols and remembers
 * them by id until Unload. m_lock guards the library, the symbol table and the error text.
 */
#include "Basis/Common/LibWrapBase.h"
#include "BasisLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcLoader, "ruridure.basis.loader", QtInfoMsg)

CLibWrapBase::CLibWrapBase() = default;

CLibWrapBase::~CLibWrapBase()
{
    // Not virtual dispatch here: a derived Unload is already gone when this runs.
    CLibWrapBase::Unload();
}

// No dot or slash passes, so a name cannot point into another folder: "codec" is accepted,
// "../codec" is not.
bool CLibWrapBase::IsPlainLibraryName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

QString CLibWrapBase::LibraryFileName(const QString &name)
{
    return QString::asprintf("lib%s.so", name.toUtf8().constData());
}

// The folder and extension are ignored: "codec" becomes "libcodec.so", and the system loader
// searches for it.
bool CLibWrapBase::LoadBy(QString folder, QString name, QString extension)
{
    Q_UNUSED(folder)
    Q_UNUSED(extension)
    if (!IsPlainLibraryName(name)) {
        qCWarning(lcLoader) << "CLibWrapBase: refusing library name that is not a plain name:" << name;
        // Locked only inside this branch, because Load takes the same lock itself.
        QMutexLocker locker(&m_lock);
        m_loadError = name.isEmpty() ? QStringLiteral("no library named") : QStringLiteral("not a plain library name");
        return false;
    }
    return Load(LibraryFileName(name));
}

bool CLibWrapBase::Load(QString fileName)
{
    QMutexLocker locker(&m_lock);
    if (m_loaded) {
        // Loading another file while one is bound would silently keep the first one.
        if (m_requestedName == fileName)
            return true;
        qCWarning(lcLoader) << "CLibWrapBase: already bound to" << m_requestedName << "- not loading" << fileName;
        return false;
    }
    m_library.setFileName(fileName);
    // Unloading lets go of the library but leaves it mapped: what the program kept from it (a
    // string literal's text in a copied record, a record's destructor) stays valid.
    m_library.setLoadHints(m_library.loadHints() | QLibrary::PreventUnloadHint);
    if (!m_library.load()) {
        m_loadError = m_library.errorString();
        qCDebug(lcLoader) << "CLibWrapBase: cannot load" << fileName << ":" << m_loadError;
        return false;
    }
    m_loadError.clear();
    m_requestedName = fileName;
    m_loaded = true;
    return true;
}

void CLibWrapBase::Unload()
{
    QMutexLocker locker(&m_lock);
    if (!m_loaded)
        return;
    m_library.unload();
    m_loaded = false;
    // The addresses belong to the library just released; the next Load may bind another.
    m_symbols.clear();
    m_requestedName.clear();
}

// The cache looks at the id alone, so an id must always be used with the same name. A symbol that
// was not found is remembered as null and not looked up again before Unload.
void *CLibWrapBase::GetProc(int id, const char *name)
{
    QMutexLocker locker(&m_lock);
    if (!m_loaded)
        return nullptr;
    auto it = m_symbols.constFind(id);
    if (it != m_symbols.constEnd())
        return it.value();
    void *address = reinterpret_cast<void *>(m_library.resolve(name));
    m_symbols.insert(id, address);
    return address;
}

bool CLibWrapBase::IsLoaded() const
{
    QMutexLocker locker(&m_lock);
    return m_loaded;
}

QString CLibWrapBase::LoadError() const
{
    QMutexLocker locker(&m_lock);
    return m_loadError;
}

// Gives the name passed to Load, not the path where the loader found the file; it is empty while
// nothing is bound.
QString CLibWrapBase::FileName() const
{
    QMutexLocker locker(&m_lock);
    return m_requestedName;
}

QString CLibWrapBase::GetModulePath()
{
    return QCoreApplication::applicationDirPath();
}
