# Checks that no source file includes a header of a layer its own layer does not reach (see
# QuorvelLayers.cmake): a header of a higher layer, of a layer beside it, or of no layer at all.
#
#   cmake -DQUORVEL_SOURCE_DIR=<folder that holds src> -P CheckLayers.cmake
#
# Prints one line per offending include, "src/thermo/window/TDB.cpp:13: includes shell/MDIForm1.h, which
# lies above thermo_window", and fails when there is any; a source file in no layer fails too.

cmake_minimum_required(VERSION 3.25)

if(NOT QUORVEL_SOURCE_DIR)
    message(FATAL_ERROR "Give the folder that holds src: -DQUORVEL_SOURCE_DIR=<folder>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/QuorvelLayers.cmake)

file(GLOB sources RELATIVE ${QUORVEL_SOURCE_DIR}
    ${QUORVEL_SOURCE_DIR}/src/*/*.h ${QUORVEL_SOURCE_DIR}/src/*/*.cpp
    ${QUORVEL_SOURCE_DIR}/src/*/*/*.h ${QUORVEL_SOURCE_DIR}/src/*/*/*.cpp)
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "No sources under ${QUORVEL_SOURCE_DIR}/src")
endif()

set(faults "")
foreach(source IN LISTS sources)
    quorvel_layer_of(${source} layer)
    if(NOT layer)
        list(APPEND faults "${source}: lies in no layer (give its folder a row in cmake/QuorvelLayers.cmake)")
        continue()
    endif()
    quorvel_layer_reach(${layer} reach)
    list(FIND QUORVEL_LAYERS ${layer} layer_index)
    get_filename_component(folder ${source} DIRECTORY)

    # Split into lines by hand: a list made by file(STRINGS) loses its count of lines at a
    # bracket or a backslash of the source. Those characters never matter to an include line.
    file(READ ${QUORVEL_SOURCE_DIR}/${source} text)
    string(REGEX REPLACE "[][;\\]" "_" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "/")
            set(header_path src/${header})
        else()
            set(header_path ${folder}/${header})
        endif()
        quorvel_layer_of(${header_path} header_layer)
        if(NOT header_layer)
            list(APPEND faults "${source}:${number}: includes ${header}, which lies in no layer")
        elseif(NOT header_layer IN_LIST reach)
            list(FIND QUORVEL_LAYERS ${header_layer} header_index)
            if(header_index GREATER layer_index)
                list(APPEND faults "${source}:${number}: includes ${header}, which lies above ${layer}")
            else()
                list(APPEND faults
                    "${source}:${number}: includes ${header}, which lies in ${header_layer}, not linked by ${layer}")
            endif()
        endif()
    endforeach()
endforeach()

if(faults)
    # One line each, unwrapped, so that editors and CTest can match them.
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} file(s) or include(s) against the layers (cmake/QuorvelLayers.cmake)")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no include against the layers")
