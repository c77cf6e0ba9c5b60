# The snapshot downloader of the maker's IP cameras, with the snapshot path helper the trees and
# maps share.
find_package(Threads REQUIRED)
ruridure_add_app_library(shell_snapshots
    SOURCES
        DownLoadItem.cpp
        DownLoadItem.h
        FileDownloader.cpp
        FileDownloader.h
        SnapshotPath.cpp
        SnapshotPath.h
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
