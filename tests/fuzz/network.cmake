# The network SDK's readers of device bytes: the frame cutter with its 10 MiB cap, and the
# unmasking of media frame and thumbnail answers.
set(nvnetwork_dir "${PROJECT_SOURCE_DIR}/src/sdk/network")
foreach(target fuzz_dorozeframes fuzz_dorozeunmask)
    ruridure_add_fuzzer(${target}
        SOURCES
            ${target}.cpp
            ${nvnetwork_dir}/protocol/Framing.cpp
        INCLUDES ${nvnetwork_dir}/include ${nvnetwork_dir}/protocol ${nvnetwork_dir}/util)
endforeach()
