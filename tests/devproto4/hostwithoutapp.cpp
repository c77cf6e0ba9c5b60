// A host program that loads the camera plug-in the way a foreign program might, without ever
// creating a QCoreApplication, and asks it for a live object. It talks to its test only through
// its exit code (and the plug-in's own log lines on standard error):
//   0  XDICreate refused (handle 0), as it must without an application object
//   1  the plug-in did not load
//   2  the plug-in has no XDICreate or XDIClose
//   3  XDICreate gave a handle; the host then closes it as a host would, which is where a
//      plug-in that needs an event loop hangs
#include "Framework/XDIEntryFunctions.h"

#include <QLibrary>
#include <QString>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 1;
    QLibrary library(QString::fromLocal8Bit(argv[1]));
    if (!library.load())
        return 1;
    const auto create = reinterpret_cast<XDICreate_t>(library.resolve("XDICreate"));
    const auto close = reinterpret_cast<XDIClose_t>(library.resolve("XDIClose"));
    if (!create || !close)
        return 2;
    unsigned long long handle = create(0);
    if (handle == 0)
        return 0;
    close(&handle);
    return 3;
}
