ruridure_add_basis_part(basis_threads
    SOURCES
        ${BASIS_INCLUDE_DIR}/Basis/Common/ThreadPool.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/WorkerThread.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/CommonThreadPool.h
        ${BASIS_INCLUDE_DIR}/Basis/Common/CommonWorkerThread.h
        ThreadPool.cpp
        WorkerThread.cpp
        CommonThreadPool.cpp
        CommonWorkerThread.cpp
    PUBLIC_LINKS Qt5::Core Qt5::Gui)
