# Runs the write check over the planted sources beside this file and their object files, and
# passes when it fails naming exactly the planted writes: each spelling of a write in the table
# below, and none of the reads, the checked write itself or the printer pointed at its new file.
#
#   cmake -DQUORVEL_CHECK=<CheckWrites.cmake> -DQUORVEL_SOURCE_DIR=<this folder>
#         -DQUORVEL_OBJECT_DIRS=<folder of the planted sources' objects> [-DQUORVEL_NM=<nm>] -P CheckFails.cmake

cmake_minimum_required(VERSION 3.25)

# Every line the check must print, as a pattern that matches it alone; the check may print no other.
set(expected
    # QFile opened with a write mode spelled in the call.
    "^src/textio/Scratch\\.cpp:7: opens a file for writing \\(QIODevice::WriteOnly\\), not through CheckedWrite$"
    # The flags held in a variable: the flags spelled, and the call that does not show them.
    "^src/textio/FlagsInAVariable\\.cpp:5: an open flag for writing \\(O_WRONLY\\), not through CheckedWrite$"
    "^src/textio/FlagsInAVariable\\.cpp:6: open in a mode the call does not show read-only, not through CheckedWrite$"
    # The flags as numbers: only the object file and the call tell.
    "^src/textio/FlagsInAVariable\\.cpp:10: open in a mode the call does not show read-only, not through CheckedWrite$"
    # fopen64 with a mode handed in.
    "^src/textio/LargeFile\\.cpp:4: fopen in a mode the call does not show read-only, not through CheckedWrite$"
    # std::filesystem::copy, in the source and in the object file.
    "^src/charts/CopyOver\\.cpp:5: a copied file \\(filesystem::copy\\), not through CheckedWrite$"
    "^src/charts/CopyOver\\.cpp: calls std::filesystem::copy\\(.*, which copies or links a file, not through CheckedWrite$"
    # QImage::save to a file name: only the object file tells; the save into a buffer is no file.
    "^src/charts/Picture\\.cpp: calls QImage::save\\(QString const&.*, which saves a picture to a file, not through CheckedWrite$"
    # A .cc file: its output stream, in the source and in the object file, and its rename.
    "^src/thermo/Export\\.cc:7: a std::ofstream or std::fstream \\(std::ofstream\\), not through CheckedWrite$"
    "^src/thermo/Export\\.cc: calls std::basic_ofstream<.*, which opens an output file stream, not through CheckedWrite$"
    "^src/thermo/Export\\.cc: calls std::basic_filebuf<.*>::open\\(.*, and no call of std::filebuf there shows its mode, not through CheckedWrite$"
    "^src/thermo/Export\\.cc: calls rename, which renames a file, not through CheckedWrite$"
    # A write in the solver program.
    "^src/solverprogram/Log\\.cpp:5: fopen for writing \\(fopen\\(path, \"a\"\\)\\), not through CheckedWrite$")

execute_process(
    COMMAND ${CMAKE_COMMAND} -DQUORVEL_SOURCE_DIR=${QUORVEL_SOURCE_DIR} -DQUORVEL_OBJECT_DIRS=${QUORVEL_OBJECT_DIRS}
        -DQUORVEL_NM=${QUORVEL_NM} -P ${QUORVEL_CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "The check said:\n${output}")
if(result EQUAL 0)
    message(FATAL_ERROR "The check passed a tree of planted writes")
endif()

string(REGEX REPLACE "[][;\\]" "_" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(printed "")
foreach(line IN LISTS lines)
    if(line MATCHES "^src/")
        list(APPEND printed "${line}")
    endif()
endforeach()
set(missing "")
foreach(pattern IN LISTS expected)
    set(found "")
    foreach(line IN LISTS printed)
        if(line MATCHES "${pattern}")
            list(APPEND found "${line}")
        endif()
    endforeach()
    list(LENGTH found matches)
    if(NOT matches EQUAL 1)
        list(APPEND missing "${pattern} (printed ${matches} times)")
    endif()
    list(REMOVE_ITEM printed ${found})
endforeach()
if(missing OR printed)
    list(JOIN missing "\n  " missing)
    list(JOIN printed "\n  " printed)
    message(FATAL_ERROR "Not printed:\n  ${missing}\nPrinted, and no planted write:\n  ${printed}")
endif()
list(LENGTH expected count)
if(NOT output MATCHES "${count} write\\(s\\) outside")
    message(FATAL_ERROR "The check does not count ${count} writes")
endif()
message(STATUS "The check names the ${count} planted writes and nothing else")
