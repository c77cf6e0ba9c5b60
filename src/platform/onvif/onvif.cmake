# libOnvif (SONAME libOnvif.so): our own ONVIF client. Users include "onvif/Onvif.h" and link this
# target. Only OnvifHttp touches the network; the XML, SOAP, reply and Digest readers are plain
# functions, which the fuzz target (tests/fuzz/onvif.cmake) compiles from here.
ruridure_add_library(Onvif SHARED
    OUTPUT_NAME Onvif
    SOURCES
        Onvif.cpp
        Onvif.h
        OnvifCallback.h
        OnvifDeviceStatus.cpp
        OnvifDeviceStatus.h
        OnvifDigest.cpp
        OnvifDigest.h
        OnvifDiscovery.cpp
        OnvifDiscovery.h
        OnvifDiscoveryMessages.cpp
        OnvifDiscoveryMessages.h
        OnvifEventStream.cpp
        OnvifEventStream.h
        OnvifExport.h
        OnvifHttp.cpp
        OnvifHttp.h
        OnvifLog.cpp
        OnvifLog.h
        OnvifReplies.cpp
        OnvifReplies.h
        OnvifSoap.cpp
        OnvifSoap.h
        OnvifSoapClient.cpp
        OnvifSoapClient.h
        OnvifTypes.h
        OnvifWorker.cpp
        OnvifWorker.h
        OnvifXml.cpp
        OnvifXml.h
    PUBLIC_INCLUDES "${PROJECT_SOURCE_DIR}/src/platform"
    PUBLIC_LINKS Qt5::Core
    LINKS Qt5::Network)
