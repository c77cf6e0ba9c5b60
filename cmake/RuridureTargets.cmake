# One wrapper per kind of target, so that each folder's CMakeLists is a short declaration.
include(${CMAKE_CURRENT_LIST_DIR}/RuridurePch.cmake)

# ruridure_add_library(NAME [STATIC|SHARED|MODULE] SOURCES ... [PUBLIC_LINKS ...]
#                      [LINKS ...] [INCLUDES ...] [DEFINES ...])
function(ruridure_add_library name)
    cmake_parse_arguments(ARG "STATIC;SHARED;MODULE" "OUTPUT_NAME"
        "SOURCES;PUBLIC_LINKS;LINKS;INCLUDES;PUBLIC_INCLUDES;DEFINES;PUBLIC_DEFINES" ${ARGN})
    set(kind STATIC)
    if(ARG_SHARED)
        set(kind SHARED)
    elseif(ARG_MODULE)
        set(kind MODULE)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS})
    target_include_directories(${name} PUBLIC ${ARG_PUBLIC_INCLUDES} PRIVATE ${ARG_INCLUDES})
    target_compile_definitions(${name} PUBLIC ${ARG_PUBLIC_DEFINES} PRIVATE ${ARG_DEFINES})
    if(ARG_OUTPUT_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
    ruridure_pch_candidate(${name} library)
endfunction()

# ruridure_add_test(NAME LABEL label SOURCES ... [LINKS ...] [DEFINES ...] [PEER] [WIDGETS]
#                   [XVFB] [XVFB_WM] [XVFB_ARGS ...] [NETNS] [NETNS_DEVICES n] [TIMEOUT seconds])
# NAME is the test's file stem (tst_name); LABEL names its subsystem folder.
# NETNS runs the test in a network namespace of its own, beside one for its peers
# (tests/peers/netns.sh, with NETNS_DEVICES device addresses); it implies PEER.
# QtTest's limit for one test function, in ms: under CTest's `timeout` (s) for the whole test by
# the time gdb may take to print the stacks of a loaded machine's process (30 s, a quarter of a short
# limit), so that QtTest reports a hung function before CTest kills the test.
function(ruridure_function_timeout timeout out)
    set(margin 30)
    if(timeout LESS 120)
        math(EXPR margin "${timeout} / 4")
    endif()
    math(EXPR ms "(${timeout} - ${margin}) * 1000")
    set(${out} ${ms} PARENT_SCOPE)
endfunction()

# A test's classes with signals or slots stand in its own sources, each of which includes its
# "<source>.moc" at its end (no test header declares one). moc runs on those sources alone:
# AUTOMOC's step, a cmake run that scans every source and header of the target, cost each test
# about 0.2 s of CPU to find just that, and nearly 500 tests run it in every cold build.
function(_ruridure_moc_test_sources name)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${name}_moc")
    foreach(source IN LISTS ARGN)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE)
        file(STRINGS "${path}" includes REGEX "^#include \"[^\"/]+\\.moc\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" moc "${line}")
            add_custom_command(OUTPUT "${folder}/${moc}"
                COMMAND Qt5::moc "${path}" -o "${folder}/${moc}"
                DEPENDS "${path}" Qt5::moc
                COMMENT "moc ${source}"
                VERBATIM)
            # Generated before the target's objects compile; the object's own dependency file
            # then names it.
            target_sources(${name} PRIVATE "${folder}/${moc}")
            set_source_files_properties("${folder}/${moc}" PROPERTIES HEADER_FILE_ONLY ON)
        endforeach()
    endforeach()
    target_include_directories(${name} PRIVATE "${folder}")
endfunction()

# XVFB runs the test on an X server of its own (QT_QPA_PLATFORM=xcb); XVFB_WM adds openbox.
# Both imply PEER. XVFB_ARGS go to tests/peers/xvfb.sh (such as --screens 2). With NETNS too, the
# X server runs inside the client namespace beside the test (its socket is the namespace's own).
function(ruridure_add_test name)
    cmake_parse_arguments(ARG "PEER;WIDGETS;XVFB;XVFB_WM;NETNS" "LABEL;TIMEOUT;NETNS_DEVICES" "SOURCES;LINKS;DEFINES;INCLUDES;LABELS;XVFB_ARGS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test Qt5::Core ${ARG_LINKS})
    # tests/support: what tests of several folders share (starting the servers they talk to).
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES} "${PROJECT_SOURCE_DIR}/tests/support")
    target_compile_definitions(${name} PRIVATE
        TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        TEST_PEERS_DIR="${PROJECT_SOURCE_DIR}/tests/peers"
        TEST_BIN_DIR="${RURIDURE_BIN_DIR}"
        ${ARG_DEFINES})
    # Line tables are enough for a test's backtrace, and full debug information doubles its compile time.
    # The code under test is the libraries' (-O2). A test's own code is glue that waits on them, and
    # unoptimised it compiles a third faster than at -O1 (its precompiled headers are made alike).
    target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1 -O0>)
    ruridure_pch_candidate(${name} test)
    _ruridure_moc_test_sources(${name} ${ARG_SOURCES})
    # The wrappers the test runs under (its own X server, its own namespaces), before its binary.
    set(platform offscreen)
    set(wrapper "")
    set(skip_code "")
    if(ARG_NETNS)
        set(devices 1)
        if(ARG_NETNS_DEVICES)
            set(devices ${ARG_NETNS_DEVICES})
        endif()
        set(wrapper "${PROJECT_SOURCE_DIR}/tests/peers/netns.sh" --devices ${devices} --)
        # The script exits 3 without root, ip or namespace support (a failure under CI=true).
        set(skip_code 3)
        set(ARG_PEER TRUE)
    endif()
    if(ARG_XVFB OR ARG_XVFB_WM)
        set(wm "")
        if(ARG_XVFB_WM)
            set(wm --wm)
        endif()
        list(APPEND wrapper "${PROJECT_SOURCE_DIR}/tests/peers/xvfb.sh" ${wm} ${ARG_XVFB_ARGS} --)
        # The widget probe (tests/shell) that ProgramDriver loads into the program to know when it
        # has handled a click.
        add_dependencies(${name} widgetprobe)
        # The script exits 3 when Xvfb or openbox is missing (a failure under CI=true).
        set(skip_code 3)
        set(platform xcb)
        set(ARG_PEER TRUE)
    endif()
    add_test(NAME ${name} COMMAND ${wrapper} $<TARGET_FILE:${name}>)
    if(skip_code)
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${skip_code})
    endif()
    set(labels ${ARG_LABEL} ${ARG_LABELS})
    if(ARG_PEER)
        list(APPEND labels peer)
    endif()
    # A test whose faults only AddressSanitizer shows builds once more in the sanitized folder
    # (scripts/test.sh, <build>/asan); there it runs as <name>_asan under label asan. Here it keeps
    # its other labels and runs as any test.
    set(sanitized_copy FALSE)
    if("asan" IN_LIST labels)
        list(REMOVE_ITEM labels asan)
        set_property(GLOBAL APPEND PROPERTY RURIDURE_ASAN_TESTS ${name})
        set(sanitized_copy TRUE)
    endif()
    set(timeout 300)
    if(ARG_TIMEOUT)
        set(timeout ${ARG_TIMEOUT})
    endif()
    ruridure_function_timeout(${timeout} function_timeout)
    # Each program test has its own X server, home and peers, so they run beside the rest; started
    # first (CTest runs costly tests first until it has timings of its own), they do not trail the run.
    set(cost 1)
    if(ARG_XVFB OR ARG_XVFB_WM)
        set(cost ${timeout})
        # Each drives the program, an encoding RTSP server and an X server, and too many at once starve
        # each other's waits: tests/resources.json lets three run at a time, scripts/test.sh five for
        # every eight cores it is given (at least two, at most five).
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "xservers:1")
        # scripts/test.sh builds these and what they run first and starts CTest on them while the
        # rest builds beside them (test build_rest, tests/CMakeLists.txt).
        set_property(GLOBAL APPEND PROPERTY RURIDURE_PROGRAM_TESTS ${name})
    else()
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED built)
    endif()
    # A configuration folder of its own in the build folder: what a test keeps there (settings, the
    # stored-password key made on first use) never reaches the user's.
    set_tests_properties(${name} PROPERTIES
        LABELS "${labels}"
        TIMEOUT ${timeout}
        COST ${cost}
        # QtTest's own limit of 300 s a function would end a long program test on a busy machine
        # before CTest's limit for the whole test does; a little under that limit, a function that
        # hangs is ended by QtTest, which names it and prints every thread's stack (through gdb,
        # where it is installed), where CTest's kill would leave nothing to go on.
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_LOGGING_RULES=*.debug=false;QTEST_FUNCTION_TIMEOUT=${function_timeout};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}")
    if(sanitized_copy AND NOT SANITIZE)
        ruridure_add_sanitized_copy(${name} "${wrapper}" "${skip_code}" "${platform}" ${timeout} "${labels}")
    endif()
endfunction()

# Registers <name>_asan, which runs the sanitized build of a test from <build>/asan/bin with the
# same wrappers (X server, namespaces) as the plain one. The first report ends the run: a sanitizer
# that reports and carries on passes a test it should fail. Leaks are not this set's concern (Qt and
# fontconfig keep their caches to the end).
set(RURIDURE_ASAN_BUILD_DIR "${CMAKE_BINARY_DIR}/asan" CACHE PATH "The sanitized build of the tests labelled asan")
function(ruridure_add_sanitized_copy name wrapper skip_code platform timeout labels)
    add_test(NAME ${name}_asan COMMAND ${wrapper} "${RURIDURE_ASAN_BUILD_DIR}/bin/${name}")
    if(skip_code)
        set_tests_properties(${name}_asan PROPERTIES SKIP_RETURN_CODE ${skip_code})
    endif()
    if(platform STREQUAL "xcb")
        set_tests_properties(${name}_asan PROPERTIES RESOURCE_GROUPS "xservers:1")
    endif()
    # The sanitized folder is configured and built by the test build_sanitized.
    set_tests_properties(${name}_asan PROPERTIES FIXTURES_REQUIRED sanitized)
    set(copy_labels asan)
    if("peer" IN_LIST labels)
        list(APPEND copy_labels peer)
    endif()
    # The sanitizers slow the code under test two or three times.
    math(EXPR timeout "${timeout} * 2")
    ruridure_function_timeout(${timeout} function_timeout)
    set_tests_properties(${name}_asan PROPERTIES
        LABELS "${copy_labels}"
        TIMEOUT ${timeout}
        ENVIRONMENT "QT_QPA_PLATFORM=${platform};QT_LOGGING_RULES=*.debug=false;QTEST_FUNCTION_TIMEOUT=${function_timeout};XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config/${name}_asan;ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()

# ruridure_add_benchmark(NAME SOURCES ... [LINKS ...])
function(ruridure_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Adds each listed folder that has a CMakeLists.txt, so subsystems can arrive one at a time.
function(ruridure_add_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()

# A subsystem library of the program: a static library that the program links.
function(ruridure_add_app_library name)
    ruridure_add_library(${name} STATIC ${ARGN})
    set_property(GLOBAL APPEND PROPERTY RURIDURE_APP_LIBRARIES ${name})
endfunction()

# A folder whose parts arrive one at a time keeps one fragment file per part
# (`<part>.cmake`, each declaring its own library or tests); this includes them all in name order.
macro(ruridure_include_fragments)
    file(GLOB _fragments CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cmake")
    list(SORT _fragments)
    foreach(_fragment ${_fragments})
        include(${_fragment})
    endforeach()
endmacro()

# An umbrella target over the part libraries of one folder, so that a deliverable can link
# the whole folder by one name while each test links only the part it tests.
function(ruridure_add_umbrella name)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

# A part of the base library: headers in include/Basis/Common, sources here.
function(ruridure_add_basis_part name)
    ruridure_add_library(${name} STATIC ${ARGN} PUBLIC_INCLUDES "${PROJECT_SOURCE_DIR}/include")
    set_property(GLOBAL APPEND PROPERTY RURIDURE_BASIS_PARTS ${name})
endfunction()
