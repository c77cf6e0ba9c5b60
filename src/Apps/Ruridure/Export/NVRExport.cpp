#include "NVRExport.h"

CNVRExport::CNVRExport(bool hashFrames)
    : m_hashFrames(hashFrames)
{ }

CNVRExport::~CNVRExport() = default;

bool CNVRExport::Initailize()
{
    return true;
}

bool CNVRExport::CreateOpenClipFile(const QString &)
{
    return false;
}

int CNVRExport::AddQueue(MCX_CAP_DATA *)
{
    return -1;
}

void CNVRExport::Uninitialize() { }
