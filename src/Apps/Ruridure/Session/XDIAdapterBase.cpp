#include "XDIAdapterBase.h"
#include "SessionLog.h"

#include "Framework/XDIParams.h"

Q_LOGGING_CATEGORY(lcSessionAdapter, "ruridure.session.adapter", QtInfoMsg)

CXDIAdapterBase::~CXDIAdapterBase()
{
    // Nothing may leave a destructor; a plug-in that throws while closing is logged.
    try {
        if (m_hHandle)
            CXDIAdapterBase::Close();
        CXDIAdapterBase::Unload();
    } catch (...) {
        qCDebug(lcSessionAdapter, "[CXDIAdapterBase::~CXDIAdapterBase] ERROR - Unexpected Exception\n");
    }
}

bool CXDIAdapterBase::Load(QString path)
{
    if (!CLibWrapBase::Load(path))
        return false;
    if (!Create()) {
        Unload();
        return false;
    }
    return true;
}

void CXDIAdapterBase::Unload()
{
    Close();
    CLibWrapBase::Unload();
}

bool CXDIAdapterBase::Create()
{
    if (m_hHandle)
        return true;
    auto create = Resolve<XDICreate_t>(KeyCreate, "XDICreate");
    if (!create)
        return false;
    m_hHandle = create(static_cast<unsigned int>(GetKind()));
    return m_hHandle != 0;
}

void CXDIAdapterBase::Close()
{
    if (!m_hHandle)
        return;
    auto close = Resolve<XDIClose_t>(KeyClose, "XDIClose");
    if (close)
        close(&m_hHandle);
    // Without XDIClose the object cannot be freed; the handle is forgotten all the same, so
    // that nothing calls into an object the adapter no longer owns.
    m_hHandle = 0;
}

void CXDIAdapterBase::FreeStrMemory(QChar **text)
{
    if (!m_hHandle || !text)
        return;
    if (auto free = Resolve<XDIFreeStrMemory_t>(KeyFreeStrMemory, "XDIFreeStrMemory")) {
        free(text);
        return;
    }
    delete[] * text;
    *text = nullptr;
}

CXDIExportCalcSizeParam CXDIAdapterBase::SizeRecord(const std::list<int> *channels, const QDateTime &start,
                                                    const QDateTime &end, bool useStartDst, bool useEndDst,
                                                    int overlappedID, bool includeViewer, bool stream1, int overlapID)
{
    CXDIExportCalcSizeParam param;
    if (channels)
        param.Channels = *channels;
    param.StartTime = start;
    param.EndTime = end;
    param.UseStartDst = useStartDst;
    param.UseEndDst = useEndDst;
    param.OverlappedID = overlappedID;
    param.IncludeViewer = includeViewer;
    param.OverlapID = overlapID;
    param.Stream1 = stream1;
    param.Method = 0;
    return param;
}
