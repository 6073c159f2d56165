# Checks that nothing in the program opens a file for writing except the one checked write
# (src/common/text/CheckedWrite.cpp), through which every file is replaced whole or kept.
#
#   cmake -DQUORVEL_SOURCE_DIR=<folder that holds src> -P CheckWrites.cmake
#
# Prints one line per write found elsewhere, "src/textio/Scratch.cpp:7: opens a file for writing
# (QIODevice::WriteOnly), not through CheckedWrite", and fails when there is any.
#
# What counts as a write: QSaveFile, a file opened with WriteOnly, Append or ReadWrite spelled
# through QIODevice, QIODeviceBase, QFile or QFileDevice (an in-memory QBuffer opens with
# QBuffer::WriteOnly), fopen with a w, a or + mode, std::ofstream and std::fstream, POSIX open or
# creat with O_WRONLY, O_RDWR or O_CREAT, a printer's or writer's output file (setOutputFileName,
# QPdfWriter, QImageWriter, QTextDocumentWriter), QFile::copy and std::filesystem::copy_file.
#
# Not checked: the solver program (its results writer checks its own writes) and src/tools (the
# build's own database maker, not part of the program). Allowed, in its one file and of its one
# kind: the print dialog's printer, which fills the new file the checked write hands it and which
# the checked write then syncs and puts in place or removes (PrintReports.cpp, setOutputFileName).

cmake_minimum_required(VERSION 3.25)

if(NOT QUORVEL_SOURCE_DIR)
    message(FATAL_ERROR "Give the folder that holds src: -DQUORVEL_SOURCE_DIR=<folder>")
endif()

file(GLOB_RECURSE sources RELATIVE ${QUORVEL_SOURCE_DIR}
    ${QUORVEL_SOURCE_DIR}/src/*.h ${QUORVEL_SOURCE_DIR}/src/*.cpp ${QUORVEL_SOURCE_DIR}/src/*.c)
list(FILTER sources EXCLUDE REGEX "^src/(solverprogram|tools)/")
list(REMOVE_ITEM sources src/common/text/CheckedWrite.cpp)
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "No sources under ${QUORVEL_SOURCE_DIR}/src")
endif()

# Each kind of write: a pattern and the words of the fault.
set(kinds
    "QSaveFile|a QSaveFile"
    "(QIODevice|QIODeviceBase|QFile|QFileDevice)::(WriteOnly|Append|ReadWrite)|opens a file for writing"
    "fopen[ \t]*\\([^)]*\"[^\"]*[wa+][^\"]*\"|fopen for writing"
    "std::(o?fstream)|a std::ofstream or std::fstream"
    "(^|[^A-Za-z_.>:])(open|creat)[ \t]*\\([^)]*O_(WRONLY|RDWR|CREAT)|open with O_WRONLY, O_RDWR or O_CREAT"
    "(^|[^A-Za-z_.>:])creat[ \t]*\\(|creat"
    "setOutputFileName|a printer's output file (setOutputFileName)"
    "QPdfWriter|QImageWriter|QTextDocumentWriter|a writer of its own file"
    "QFile::copy|copy_file|a copied file")

# Each allowed write: its file and the text the pattern matched there.
set(allowed "src/documents/PrintReports.cpp:setOutputFileName")

set(faults "")
foreach(source IN LISTS sources)
    # Split into lines by hand: a list made by file(STRINGS) loses its count of lines at a bracket
    # or a backslash of the source, which the patterns never need.
    file(READ ${QUORVEL_SOURCE_DIR}/${source} text)
    string(REGEX REPLACE "[][;\\]" "_" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        # A comment that names a write is no write.
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(code MATCHES "^[ \t]*\\*")
            continue()
        endif()
        foreach(kind IN LISTS kinds)
            string(REPLACE "|" ";" parts "${kind}")
            list(POP_BACK parts words)
            list(JOIN parts "|" pattern)
            if(code MATCHES "${pattern}")
                set(match ${CMAKE_MATCH_0})
                if("${source}:${match}" IN_LIST allowed)
                    break()
                endif()
                list(APPEND faults "${source}:${number}: ${words} (${match}), not through CheckedWrite")
                break()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} write(s) outside src/common/text/CheckedWrite.cpp")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no write outside the checked write")
