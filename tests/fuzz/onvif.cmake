# libOnvif's readers of device replies (XML, SOAP envelope and faults, the operation answers)
# and of WWW-Authenticate challenges.
set(_onvif_dir "${PROJECT_SOURCE_DIR}/src/platform/onvif")
ruridure_add_fuzzer(fuzz_onvifreply
    SOURCES
        fuzz_onvifreply.cpp
        ${_onvif_dir}/OnvifDigest.cpp
        ${_onvif_dir}/OnvifReplies.cpp
        ${_onvif_dir}/OnvifSoap.cpp
        ${_onvif_dir}/OnvifXml.cpp
    INCLUDES "${_onvif_dir}" "${PROJECT_SOURCE_DIR}/src/platform"
    LINKS Qt5::Core)

# libOnvif's reader of WS-Discovery datagrams (ProbeMatches and Hello).
ruridure_add_fuzzer(fuzz_probematch
    SOURCES
        fuzz_probematch.cpp
        ${_onvif_dir}/OnvifDiscoveryMessages.cpp
        ${_onvif_dir}/OnvifXml.cpp
    INCLUDES "${_onvif_dir}" "${PROJECT_SOURCE_DIR}/src/platform"
    LINKS Qt5::Core Qt5::Network)
