#pragma once

#include <QLibrary>
#include <QMap>
#include <QMutex>
#include <QString>

// Loads one shared library at run time and keeps every resolved function address under a
// caller-chosen id, so that functions called per frame or per request are looked up once.
// Derived binders (plug-in adapters, decoder binders) give each exported function a fixed id.
class CLibWrapBase
{
public:
    CLibWrapBase();
    virtual ~CLibWrapBase();

    CLibWrapBase(const CLibWrapBase &) = delete;
    CLibWrapBase &operator=(const CLibWrapBase &) = delete;

    // Loads "lib<name>.so" by bare file name; the folder and the extension are not used, so
    // the platform's library search (the program's RPATH) decides where the file is found.
    virtual bool LoadBy(QString folder, QString name, QString extension);
    virtual bool Load(QString fileName);
    virtual void Unload();

    // The address of the exported function `name`, cached under `id`: a later call with the
    // same id returns the cached address (a null one too) whatever name it passes.
    void *GetProc(int id, const char *name);

    bool IsLoaded() const;
    QString FileName() const; // the name the loaded library was asked for
    // Why the last load failed (the loader's own text); empty once a load succeeded.
    QString LoadError() const;
    static QString GetModulePath();

    // A protocol's file name becomes part of a library name: only letters, digits, '_' and
    // '-' are accepted, so a catalogue entry can never point the loader at another path.
    static bool IsPlainLibraryName(const QString &name);
    static QString LibraryFileName(const QString &name);

private:
    QLibrary m_library;
    // QLibrary::isLoaded() stays true while any other QLibrary in the process holds the same file,
    // so this wrapper keeps its own state.
    bool m_loaded = false;
    QString m_requestedName; // the name Load was given, as the platform search saw it
    QString m_loadError;
    QMap<int, void *> m_symbols;
    mutable QRecursiveMutex m_lock; // guards m_library and m_symbols
};
