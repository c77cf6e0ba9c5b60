# The network SDK's readers of device bytes: the frame cutter with its 10 MiB cap, the
# unmasking of media frame and thumbnail answers, the answer converters of every answer code, the
# login probe's answer and the discovery answer check.
set(nvnetwork_dir "${PROJECT_SOURCE_DIR}/src/sdk/network")
foreach(target fuzz_dorozeframes fuzz_dorozeunmask)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${nvnetwork_dir}/protocol/Framing.cpp
        INCLUDES ${nvnetwork_dir}/include ${nvnetwork_dir}/protocol ${nvnetwork_dir}/util)
endforeach()
foreach(target fuzz_networkanswers)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${nvnetwork_dir}/protocol/Converters.cpp
        INCLUDES ${nvnetwork_dir}/include ${nvnetwork_dir}/protocol ${nvnetwork_dir}/util)
endforeach()
foreach(target fuzz_probeanswer fuzz_discoveryanswer)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${nvnetwork_dir}/protocol/Answers.cpp
        INCLUDES ${nvnetwork_dir}/protocol)
endforeach()
# The relay base's look-up reader: service bytes → packets → the verdict on each.
ruridure_add_fuzzer(fuzz_zoverolookup
    SOURCES
        fuzz_zoverolookup.cpp
        ${nvnetwork_dir}/protocol/ZoveroLookup.cpp
        ${PROJECT_SOURCE_DIR}/src/Basis/Common/LocrlyPacket.cpp
    INCLUDES ${nvnetwork_dir}/protocol)
