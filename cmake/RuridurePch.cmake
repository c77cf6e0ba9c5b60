# Shared precompiled headers: the Qt and standard headers most sources include, parsed once for
# the whole build instead of once for every source (a widget test spent half its compile there).
# The wrappers record their targets; ruridure_apply_pch(), at the end of configuration when every
# link is known, gives each target that links Qt the set that matches it:
#   Qt Widgets in its links: cmake/pch/qt_widgets.h, else Qt Core: cmake/pch/qt_core.h;
#   a test also gets cmake/pch/qt_test.h, built with the tests' own flags.
# GCC takes a precompiled header only when the macros it was made with are defined alike where it
# is used, and refuses it (a warning, -Winvalid-pch) otherwise: so these are made with no macro
# beyond QT_NO_DEBUG (and QtTest's own two for the tests), and hold no header that reads a per-target macro (<QTest> reads
# QT_WIDGETS_LIB and QT_NETWORK_LIB, so it stays in each test file). A source thus sees these
# headers even where it does not include them: the clang folders (fuzz targets) build without, and
# RURIDURE_PCH=OFF turns them off here.
option(RURIDURE_PCH "Share precompiled Qt headers among the sources that link Qt" ON)

function(ruridure_pch_candidate name kind)
    set_property(GLOBAL APPEND PROPERTY RURIDURE_PCH_${kind} ${name})
endfunction()

# 2 when Qt Widgets is among the target's links (direct or not), 1 when only Qt Core is, else 0.
function(_ruridure_qt_level target out)
    get_property(known GLOBAL PROPERTY _RURIDURE_QT_LEVEL_${target} SET)
    if(known)
        get_property(level GLOBAL PROPERTY _RURIDURE_QT_LEVEL_${target})
        set(${out} ${level} PARENT_SCOPE)
        return()
    endif()
    set_property(GLOBAL PROPERTY _RURIDURE_QT_LEVEL_${target} 0)
    set(level 0)
    if(target STREQUAL "Qt5::Widgets")
        set(level 2)
    elseif(target STREQUAL "Qt5::Core")
        set(level 1)
    else()
        set(links "")
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT imported)
            get_target_property(direct ${target} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(item IN LISTS links)
            if(item MATCHES "^\\$<LINK_ONLY:(.*)>$")
                set(item "${CMAKE_MATCH_1}")
            endif()
            if(TARGET "${item}")
                _ruridure_qt_level("${item}" sub)
                if(sub GREATER level)
                    set(level ${sub})
                endif()
            endif()
        endforeach()
    endif()
    set_property(GLOBAL PROPERTY _RURIDURE_QT_LEVEL_${target} ${level})
    set(${out} ${level} PARENT_SCOPE)
endfunction()

function(_ruridure_pch_target name modules options)
    add_library(${name} STATIC "${PROJECT_SOURCE_DIR}/cmake/pch/pch.cpp")
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    foreach(module ${modules})
        target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_definitions(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
    # QtTest's header reads its own two (the test library's macro and the build folder), alike in
    # every test.
    if("Test" IN_LIST modules)
        target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:Qt5::Test,INTERFACE_COMPILE_DEFINITIONS>)
    endif()
    target_compile_options(${name} PRIVATE ${options})
endfunction()

function(ruridure_apply_pch)
    if(NOT RURIDURE_PCH)
        return()
    endif()
    set(dir "${PROJECT_SOURCE_DIR}/cmake/pch")
    foreach(kind library test)
        get_property(targets GLOBAL PROPERTY RURIDURE_PCH_${kind})
        if(NOT targets)
            continue()
        endif()
        set(options "")
        set(extra_modules "")
        set(extra_headers "")
        if(kind STREQUAL "test")
            # The tests' own flags (ruridure_add_test).
            set(options $<$<CONFIG:RelWithDebInfo>:-g1 -O0>)
            set(extra_modules Test)
            set(extra_headers "${dir}/qt_test.h")
        endif()
        set(made_core FALSE)
        set(made_widgets FALSE)
        foreach(target ${targets})
            _ruridure_qt_level(${target} level)
            if(level EQUAL 2)
                if(NOT made_widgets)
                    _ruridure_pch_target(ruridure_pch_${kind}_widgets "Core;Gui;Widgets;${extra_modules}" "${options}"
                        "${dir}/qt_widgets.h" ${extra_headers})
                    set(made_widgets TRUE)
                endif()
                target_precompile_headers(${target} REUSE_FROM ruridure_pch_${kind}_widgets)
            elseif(level EQUAL 1)
                if(NOT made_core)
                    _ruridure_pch_target(ruridure_pch_${kind}_core "Core;${extra_modules}" "${options}"
                        "${dir}/qt_core.h" ${extra_headers})
                    set(made_core TRUE)
                endif()
                target_precompile_headers(${target} REUSE_FROM ruridure_pch_${kind}_core)
            endif()
            # A test includes its own moc output, so its moc file is all but empty, and loading
            # the header would cost it half a second for nothing.
            if(kind STREQUAL "test" AND level GREATER 0)
                get_target_property(binary_dir ${target} BINARY_DIR)
                set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
                    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endforeach()
    endforeach()
endfunction()
