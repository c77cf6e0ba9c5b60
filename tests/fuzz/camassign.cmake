# The camera-assignment client's reader of a decoder's answers.
set(camassign_dir "${PROJECT_SOURCE_DIR}/src/Apps/Ruridure/Trees/CamAssign")
ruridure_add_fuzzer(fuzz_camassignpackets
    SOURCES fuzz_camassignpackets.cpp ${camassign_dir}/CamAssignWire.cpp
    INCLUDES ${camassign_dir})
