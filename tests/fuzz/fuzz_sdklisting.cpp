// Parses arbitrary shell-command answers as folder listings, and checks arbitrary commands
// against the listing rule: no entry name holds a line break or tab, and an accepted command is
// "ls", a tab and an absolute path of plain characters.
#include "SdkLiveWire.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace SdkWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::vector<uint8_t> payload(data, data + size);
    for (const ListingEntry &entry : parseListing(payload.data(), payload.size())) {
        if (entry.name.find('\n') != std::string::npos || entry.name.find('\t') != std::string::npos)
            abort();
        if (entry.name.find('\0') != std::string::npos || (entry.folder && entry.file))
            abort();
    }
    const std::string command(reinterpret_cast<const char *>(data), size);
    if (isSafeListCommand(command)) {
        if (command.compare(0, 4, "ls\t/") != 0)
            abort();
        for (size_t i = 3; i < command.size(); ++i)
            if (static_cast<unsigned char>(command[i]) < 0x20 || strchr(" `$;&|<>'\"\\", command[i]))
                abort();
    }
    return 0;
}
