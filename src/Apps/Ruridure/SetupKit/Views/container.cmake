# The shared setup record and the Setup window's callback: the floor the setup tables, trees and
# the discovery dialogs stand on.
ruridure_add_app_library(setup_container
    SOURCES
        SetupLog.cpp
        SetupLog.h
        SetupUxCallback.h
        VxSetupContainer.cpp
        VxSetupContainer.h
    PUBLIC_LINKS
        Qt5::Core
    PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}/src/Apps/Ruridure ${PROJECT_SOURCE_DIR}/src)
