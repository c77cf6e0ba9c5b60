# The snapshot downloader of the maker's IP cameras (its paths come from Device/SnapshotPath).
find_package(Threads REQUIRED)
ruridure_add_app_library(shell_snapshots
    SOURCES
        DownLoadItem.cpp
        DownLoadItem.h
        FileDownloader.cpp
        FileDownloader.h
        SnapshotReply.cpp
        SnapshotReply.h
    PUBLIC_DEFINES ASIO_STANDALONE
    PUBLIC_LINKS
        config_hub
        device_records
        OpenSSL::SSL
        OpenSSL::Crypto
        Threads::Threads
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure)
