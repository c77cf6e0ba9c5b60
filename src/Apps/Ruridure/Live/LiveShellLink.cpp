#include "LiveShellLink.h"

#include <atomic>

namespace REZEZIVED2 {

namespace {
// Set once before the first panel is built; read on the GUI thread.
std::atomic<ILiveShellLink *> g_link {nullptr};
} // namespace

void SetLiveShellLink(ILiveShellLink *link)
{
    g_link.store(link);
}

ILiveShellLink *GetLiveShellLink()
{
    return g_link.load();
}

} // namespace REZEZIVED2
