// The parking-gate settings file ("vortaInfo.xml") through CVortaSettingsFile::Load, as the program
// reads it: the input is the file. A file that loads fills the reader with exactly what it
// returns; one that does not leaves the reader as it was.
#include "PlateView/VortaSettingsFile.h"

#include "Database/VortaDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir *Folder()
{
    static QTemporaryDir *folder = new QTemporaryDir;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "ruridure.*=false");
    // The stored-password key lives in the configuration folder: a scratch one.
    qputenv("XDG_CONFIG_HOME", Folder()->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", Folder()->filePath(QStringLiteral("data")).toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Folder()->filePath(QStringLiteral("vortaInfo.xml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    static Database::QVortaDatabase reader(QStringLiteral("libNoSuchLedgerix.so"));
    reader.ClearVortaEqInfo();
    reader.ClearVortaEnExType();
    _VortaEqInfo before;
    before.EqNo = QStringLiteral("before");
    reader.PushVortaInfo(before);
    CVortaSettings settings;
    settings.strIp = QStringLiteral("untouched");
    if (CVortaSettingsFile::Load(path, reader, &settings)) {
        const QList<_VortaEqInfo> gates = reader.GetEqInfoList();
        if (gates.size() != settings.listEqInfo.size()
            || reader.GetExEnTypeList().size() != settings.listEnExType.size())
            std::abort();
        for (int i = 0; i < gates.size(); ++i) {
            if (gates[i].EqNo != settings.listEqInfo[i].EqNo || gates[i].EqLocTypeID != -1)
                std::abort();
        }
    } else if (settings.strIp != QLatin1String("untouched") || reader.GetEqInfoList().size() != 1
               || reader.GetEqInfoList().first().EqNo != QLatin1String("before")) {
        std::abort();
    }
    return 0;
}
