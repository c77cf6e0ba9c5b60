ruridure_add_basis_part(basis_threads
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/XdiStreamData2.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/ThreadPool.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/WorkerThread.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/CommonThreadPool.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/CommonWorkerThread.h
        XdiStreamData2.cpp
        ThreadPool.cpp
        WorkerThread.cpp
        CommonThreadPool.cpp
        CommonWorkerThread.cpp
    # The pooled frame copy is the plug-in interface's stream-data record with ownership added,
    # so it needs the record definitions of the framework; its pools are Boost.Pool (headers).
    PUBLIC_LINKS devices_framework Qt5::Core Qt5::Gui)
