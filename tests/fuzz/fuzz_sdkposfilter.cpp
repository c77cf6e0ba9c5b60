// Parses arbitrary POS filters: the keyword is the value of a "Keyword" pair, so it never holds
// the pair separator.
#include "SdkRecordedWire.h"

#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QString filter = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QString keyword = SdkWire::filterKeyword(filter);
    if (keyword.contains(QLatin1Char(',')) || keyword.contains(QLatin1Char('=')) || keyword.size() > filter.size())
        abort();
    return 0;
}
