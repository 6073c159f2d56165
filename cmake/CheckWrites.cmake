# Checks that nothing in the program writes, replaces or removes a file except the one checked write
# (src/common/text/CheckedWrite.cpp), through which every file is replaced whole or kept, and the
# places listed below, each with its reason.
#
#   cmake -DQUORVEL_SOURCE_DIR=<folder that holds src>
#         -DQUORVEL_OBJECT_DIRS=<folders that hold the object files built from src>
#         [-DQUORVEL_NM=<nm>] -P CheckWrites.cmake
#
# Prints one line per write found elsewhere, "src/textio/Scratch.cpp:7: opens a file for writing
# (QIODevice::WriteOnly), not through CheckedWrite", and fails when there is any.
#
# Two checks, so that no spelling of a write slips past:
#  - The sources (every C and C++ file under src, whatever its extension, the solver program and
#    the build's tools included) are read for the spellings of a write: a write mode or flag
#    (QIODevice::WriteOnly, O_WRONLY, fopen with "w", "a" or "+", an output stream), a writer of
#    its own file (QSaveFile, QPdfWriter ...), a copied file, SQL that makes a file.
#  - The object files the build made from those sources are read for the functions they call
#    (nm -u -C): every function that opens, makes, replaces, truncates, renames or removes a file
#    (open, creat, fopen64, rename, unlink, pwrite, std::filesystem::copy, std::ofstream, QFile::open,
#    QFile::remove, QImage::save, QSqlDatabase::open, sqlite3_backup_init ...), however the source
#    spells the call, through a macro, a variable or a header. A function whose call does not tell
#    a read from a write (open, fopen, QFile::open, sqlite3_open_v2) passes only when every call of
#    it in the source names a read-only mode in the call itself (O_RDONLY, "r", ReadOnly,
#    SQLITE_OPEN_READONLY); a mode held in a variable cannot be proven and is reported.
# An object file is the source it was built from: "<target>.dir/src/x/Y.cpp.o" is src/x/Y.cpp
# (folders before src and "__/" are dropped); objects of sources that no longer exist are skipped.

cmake_minimum_required(VERSION 3.25)

if(NOT QUORVEL_SOURCE_DIR)
    message(FATAL_ERROR "Give the folder that holds src: -DQUORVEL_SOURCE_DIR=<folder>")
endif()
if(NOT QUORVEL_OBJECT_DIRS)
    message(FATAL_ERROR "Give the folders of the object files built from src: -DQUORVEL_OBJECT_DIRS=<folders>")
endif()
if(NOT QUORVEL_NM)
    find_program(quorvel_found_nm NAMES nm)
    if(NOT quorvel_found_nm)
        message(FATAL_ERROR "No nm to read the object files with: -DQUORVEL_NM=<nm>")
    endif()
    set(QUORVEL_NM ${quorvel_found_nm})
endif()

# --- The places allowed to write, each with its reason ------------------------------------------
# "<source file>#<name of the write, or * for every kind>#<why>" (no semicolon in the why). The names
# are those of the kinds and functions below.
set(allowed
    "src/common/text/CheckedWrite.cpp#*#the one checked write: every byte counted, synced, renamed in place or the old file kept"
    "src/common/text/FileSystemCalls.cpp#*#the system calls of the one checked write (every byte written, the new file beside the target, its extended attributes, the folder synced), which the solver program's move of the user's lines shares"
    "src/documents/PrintReports.cpp#QPrinter::setOutputFileName#the printer fills the new file the checked write hands it, which then syncs it and puts it in place or removes it"
    "src/common/storage/DatabaseSession.cpp#QSqlDatabase::open#the database layer: SQLite writes its own database files and journals, in transactions"
    "src/common/text/FileUtilities.cpp#QFile::remove#Module1::DeleteFile, the one delete of a file the program made (a saved copy, a scratch file), refused for a read-only file"
    "src/shell/ThermoConnection.cpp#QFile::remove#THERMO New removes the saved copy a killed run left of the file it replaced, which the next open would offer back over the new database"
    "src/solverprogram/SolverFileWrite.cpp#open#the solver program opens the solver file the workbench hands it to append its results part (O_APPEND: no byte of the mechanism or the user's lines is written over)"
    "src/solverprogram/SolverFileWrite.cpp#write#the solver program appends its results part, every write counted and its close checked, unsynced since a run makes it again, and writes the new file of the move whole, synced before its rename"
    "src/solverprogram/SolverFileWrite.cpp#truncate#the solver program cuts its earlier part off the end of the solver file where no line of the user's stands after it: only bytes it proves it wrote go"
    "src/solverprogram/SolverFileWrite.cpp#rename#the solver program puts the whole new file (the user's lines moved before its earlier part, which goes) over the solver file, with its owner, group, mode and extended attributes, the folder synced"
    "src/solverprogram/SolverFileWrite.cpp#unlink#the solver program removes its own new file of the move when the move fails (the solver file is then as it was), and the new file a killed earlier move of the same file left, proven its own by its name, owner, single name and bytes"
    "src/tools/quorvel_mkdb.cpp#*#the build's maker of the program folder (templates, QuickStart database, settings), not part of the program")

# --- What the sources may not spell -----------------------------------------------------------
# "<name>#<pattern>#<words of the fault>". A semicolon of the source reads as "`" here.
set(kinds
    "QSaveFile#QSaveFile#a QSaveFile"
    "QFile::open#(QIODevice|QIODeviceBase|QFile|QFileDevice)::(WriteOnly|Append|ReadWrite|Truncate|NewOnly)#opens a file for writing"
    "fopen#(^|[^A-Za-z0-9_])(fopen|fopen64|freopen|freopen64)[ \t]*\\([^`]*,[ \t]*\"[^\"]*[wa+][^\"]*\"[ \t]*[),]#fopen for writing"
    "std::ofstream#std::(w?ofstream|w?fstream|basic_ofstream|basic_fstream)|ios(_base)?::(out|app|trunc)#a std::ofstream or std::fstream"
    "open#(^|[^A-Za-z0-9_])O_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)#an open flag for writing"
    "creat#(^|[^A-Za-z0-9_.>:])creat(64)?[ \t]*\\(#creat"
    "QPrinter::setOutputFileName#setOutputFileName#a printer's output file (setOutputFileName)"
    "writer#QPdfWriter|QImageWriter|QTextDocumentWriter|QSvgGenerator#a writer of its own file"
    "copy#QFile::copy|copy_file|filesystem::copy#a copied file"
    "sqlite3_open#SQLITE_OPEN_(READWRITE|CREATE)#sqlite3_open for writing"
    "ATTACH#VACUUM[ \t]+INTO|ATTACH[ \t]+(DATABASE[ \t]+)?[?':\"]#SQL that makes a database file")

# --- What the object files may not call --------------------------------------------------------
# "<name>#<pattern of the demangled symbol>#<words>": functions that always write.
set(writes
    "creat#^creat(64)?$#makes a file (creat)"
    "rename#^rename(at2?)?$#renames a file"
    "link#^(link|linkat|symlink|symlinkat)$#makes a link"
    "unlink#^(unlink|unlinkat|remove)$#removes a file"
    "truncate#^f?truncate(64)?$#truncates a file"
    "fallocate#^(posix_)?fallocate(64)?$#reserves space in a file"
    "mkstemp#^(mkstemps?|mkostemps?)(64)?$|^tmpfile(64)?$#makes a temporary file"
    "write#^(write|writev|pwrite|pwrite64|pwritev|pwritev2|copy_file_range|sendfile|sendfile64)$#writes to a file descriptor"
    "fwrite#^fwrite$#writes to a FILE"
    "std::filesystem::copy#^std::filesystem::(copy|copy_file|copy_symlink|create_hard_link|create_symlink|create_directory_symlink)\\(#copies or links a file"
    "std::filesystem::remove#^std::filesystem::(rename|remove|remove_all|resize_file)\\(#renames, removes or resizes a file"
    "std::ofstream#^std::(__cxx11::)?basic_(ofstream|fstream)<#opens an output file stream"
    "QSaveFile#^QSaveFile::#is a QSaveFile"
    "QTemporaryFile#^QTemporaryFile::#makes a temporary file"
    "QFile::remove#^(QFile|QFileDevice)::(remove|rename|copy|link|resize|moveToTrash)\\(#removes, renames, copies or resizes a file"
    "QDir::remove#^QDir::(remove|rename|removeRecursively)\\(#removes or renames a file"
    "QImage::save#^(QImage|QPixmap|QPicture)::save\\(QString const&#saves a picture to a file"
    "writer#^(QImageWriter::QImageWriter|QTextDocumentWriter::QTextDocumentWriter|QPdfWriter::QPdfWriter)\\(QString const&|^(QImageWriter|QTextDocumentWriter|QSvgGenerator)::setFileName\\(#is a writer of its own file"
    "QPrinter::setOutputFileName#^QPrinter::setOutputFileName\\(#names a printer's output file"
    "QSettings#^QSettings::(setValue|sync|remove|clear)\\(#writes a settings file"
    "QProcess::setStandardOutputFile#^QProcess::setStandard(Output|Error)File\\(#sends a process's output to a file"
    "QSqlDatabase::open#^QSqlDatabase::open\\(#opens a database file for writing"
    "sqlite3_open#^sqlite3_open(16)?$|^sqlite3_backup_init$#opens or copies a database file for writing")
# "<name>#<pattern of the symbol>#<pattern of a call in the source>#<pattern of its read-only
# mode>": functions whose mode tells a read from a write. Every call must name a read-only mode.
set(modes
    "open#^(open|open64|openat|openat64|__open_2|__open64_2|__openat_2|__openat64_2)$#(^|[^A-Za-z0-9_.>:])(::)?(open|open64|openat|openat64)[ \t]*\\(#O_RDONLY"
    "fopen#^(fopen|fopen64|freopen|freopen64)$#(^|[^A-Za-z0-9_.>])(std::)?(fopen|fopen64|freopen|freopen64)[ \t]*\\(#,[ \t]*\"r[bemc]*\"[ \t]*[),]"
    "QFile::open#^(QFile|QFileDevice)::open\\(#(\\.|->)open[ \t]*\\([ \t]*[^) \t]#ReadOnly|QBuffer::"
    "std::filebuf#^std::basic_filebuf<.*>::open\\(#(^|[^A-Za-z0-9_])(w?ifstream|basic_ifstream|w?filebuf|basic_filebuf)([^A-Za-z0-9_]|$)#ifstream"
    "sqlite3_open_v2#^sqlite3_open_v2$#sqlite3_open_v2[ \t]*\\(#SQLITE_OPEN_READONLY")

# The fields of a row of a table, in the variables named (a function: a macro would read the
# backslashes of the patterns once more).
function(row_fields row)
    string(REPLACE "#" ";" fields "${row}")
    set(index 0)
    foreach(name IN LISTS ARGN)
        list(GET fields ${index} value)
        set(${name} "${value}" PARENT_SCOPE)
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()

# True in out_var when file may do the write called name.
function(is_allowed file name out_var)
    set(result FALSE)
    foreach(entry IN LISTS allowed)
        row_fields("${entry}" allowed_file allowed_name)
        if(allowed_file STREQUAL file AND (allowed_name STREQUAL "*" OR allowed_name STREQUAL name))
            set(result TRUE)
        endif()
    endforeach()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

set(faults "")

# --- The sources ---------------------------------------------------------------------------------
set(extensions h hh hpp hxx h++ H ipp inl tcc ixx c cc cpp cxx c++ C cppm)
set(globs "")
foreach(extension IN LISTS extensions)
    list(APPEND globs ${QUORVEL_SOURCE_DIR}/src/*.${extension})
endforeach()
file(GLOB_RECURSE sources RELATIVE ${QUORVEL_SOURCE_DIR} ${globs})
list(SORT sources)
if(NOT sources)
    message(FATAL_ERROR "No sources under ${QUORVEL_SOURCE_DIR}/src")
endif()

foreach(source IN LISTS sources)
    file(READ ${QUORVEL_SOURCE_DIR}/${source} text)
    # Split into lines by hand: a list made by file(STRINGS) loses its count of lines at a bracket
    # or a backslash of the source, which the patterns never need. A semicolon ends a statement.
    string(REGEX REPLACE "[][\\]" "_" text "${text}")
    string(REPLACE ";" "`" text "${text}")
    # Only the rows whose pattern the file holds somewhere are tried line by line (each pattern
    # apart: a regular expression holds at most nine groups); most files hold none.
    set(file_kinds "")
    foreach(kind IN LISTS kinds)
        row_fields("${kind}" name pattern)
        if(text MATCHES "${pattern}")
            list(APPEND file_kinds "${kind}")
        endif()
    endforeach()
    set(file_modes "")
    foreach(mode IN LISTS modes)
        row_fields("${mode}" name symbol call)
        if(text MATCHES "${call}")
            list(APPEND file_modes "${mode}")
        endif()
    endforeach()
    if(NOT file_kinds AND NOT file_modes)
        continue()
    endif()
    string(REPLACE "\n" ";" lines "${text}")
    # The code of each line: a comment that names a write is no write.
    set(code_lines "")
    set(in_comment FALSE)
    foreach(line IN LISTS lines)
        if(in_comment)
            if(line MATCHES "\\*/")
                string(REGEX REPLACE "^.*\\*/" "" line "${line}")
                set(in_comment FALSE)
            else()
                set(line "")
            endif()
        endif()
        if(line MATCHES "/[/*]")
            string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" line "${line}")
            string(REGEX REPLACE "//.*$" "" line "${line}")
            if(line MATCHES "/\\*")
                string(REGEX REPLACE "/\\*.*$" "" line "${line}")
                set(in_comment TRUE)
            endif()
        endif()
        # An empty element would be lost from the list: keep one blank.
        list(APPEND code_lines "${line} ")
    endforeach()
    list(LENGTH code_lines count)

    foreach(kind IN LISTS file_kinds)
        row_fields("${kind}" name pattern words)
        is_allowed(${source} ${name} ok)
        if(ok)
            continue()
        endif()
        set(number 0)
        foreach(code IN LISTS code_lines)
            math(EXPR number "${number} + 1")
            if(code MATCHES "${pattern}")
                # Without the character before the name that the pattern reads.
                string(REGEX REPLACE "^[^A-Za-z_]+" "" match "${CMAKE_MATCH_0}")
                set_property(GLOBAL APPEND PROPERTY "spelled:${source}:${number}"
                    "${source}:${number}: ${words} (${match}), not through CheckedWrite")
                set_property(GLOBAL APPEND PROPERTY "spelled:${source}" ${number})
            endif()
        endforeach()
    endforeach()
    # One fault a line, the first kind of the table that it spells.
    get_property(numbers GLOBAL PROPERTY "spelled:${source}")
    if(numbers)
        list(REMOVE_DUPLICATES numbers)
        list(SORT numbers COMPARE NATURAL)
        foreach(number IN LISTS numbers)
            get_property(found GLOBAL PROPERTY "spelled:${source}:${number}")
            list(GET found 0 fault)
            list(APPEND faults "${fault}")
        endforeach()
    endif()

    # The calls of functions whose mode tells a read from a write: the call's statement (to its
    # semicolon, at most ten lines) must name a read-only mode.
    foreach(mode IN LISTS file_modes)
        row_fields("${mode}" name symbol call proof)
        set(number 0)
        foreach(code IN LISTS code_lines)
            math(EXPR number "${number} + 1")
            if(NOT code MATCHES "${call}")
                continue()
            endif()
            set(statement "")
            set(at ${number})
            math(EXPR last "${number} + 9")
            while(at LESS_EQUAL count AND at LESS_EQUAL last)
                math(EXPR index "${at} - 1")
                list(GET code_lines ${index} more)
                string(APPEND statement " ${more}")
                if(more MATCHES "`")
                    break()
                endif()
                math(EXPR at "${at} + 1")
            endwhile()
            set_property(GLOBAL APPEND PROPERTY "calls:${source}:${name}" ${number})
            if(NOT statement MATCHES "${proof}")
                set_property(GLOBAL APPEND PROPERTY "unproven:${source}:${name}" ${number})
            endif()
        endforeach()
    endforeach()
endforeach()

# --- The object files ----------------------------------------------------------------------------
set(objects "")
foreach(folder IN LISTS QUORVEL_OBJECT_DIRS)
    file(GLOB_RECURSE found ${folder}/*.o)
    list(APPEND objects ${found})
endforeach()
# Each object is the source it was built from, when that source is still there.
set(checked "")
foreach(object IN LISTS objects)
    string(REGEX REPLACE "^.*\\.dir/" "" source "${object}")
    string(REGEX REPLACE "\\.o$" "" source "${source}")
    string(REGEX REPLACE "^(__/)+" "" source "${source}")
    # (REGEX REPLACE would take every folder: its "^" matches again after each replacement.)
    while(NOT source MATCHES "^src/" AND source MATCHES "^[^/]*/(.*)$")
        set(source "${CMAKE_MATCH_1}")
    endwhile()
    if(source MATCHES "^src/" AND EXISTS ${QUORVEL_SOURCE_DIR}/${source})
        list(APPEND checked ${object})
        set_property(GLOBAL PROPERTY "source:${object}" ${source})
    endif()
endforeach()
if(NOT checked)
    message(FATAL_ERROR "No object file built from ${QUORVEL_SOURCE_DIR}/src in ${QUORVEL_OBJECT_DIRS}: "
        "build first")
endif()
list(REMOVE_DUPLICATES checked)
# Only the lines that may name a function of the tables are read further (grep: thousands of
# lines read one by one here would take minutes).
execute_process(COMMAND ${QUORVEL_NM} -u -C -A ${checked}
    COMMAND grep -E ": +U .*(open|creat|rename|link|remove|truncate|fallocate|mkstemp|mkostemp|tmpfile|write|sendfile|copy|fstream|filebuf|QSaveFile|QTemporaryFile|::save|Writer|QSvgGenerator|setOutputFileName|QSettings|setStandard|sqlite3_|resize|moveToTrash)"
    OUTPUT_VARIABLE listing ERROR_VARIABLE nm_errors RESULTS_VARIABLE nm_results)
list(GET nm_results 0 nm_result)
list(GET nm_results 1 grep_result)
if(NOT nm_result EQUAL 0 OR grep_result GREATER 1)
    message(FATAL_ERROR "${QUORVEL_NM} cannot read the object files: ${nm_errors}")
endif()
# "<object>: U <symbol>" lines.
string(REPLACE ";" "`" listing "${listing}")
string(REGEX REPLACE "[][\\]" "_" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")
set(calls "")
foreach(line IN LISTS listing)
    if(NOT line MATCHES "^(.*\\.o): +U (.*)$")
        continue()
    endif()
    set(object ${CMAKE_MATCH_1})
    set(symbol ${CMAKE_MATCH_2})
    get_property(source GLOBAL PROPERTY "source:${object}")
    foreach(row IN LISTS writes)
        row_fields("${row}" name pattern words)
        if(symbol MATCHES "${pattern}")
            is_allowed(${source} ${name} ok)
            # One fault for each kind of write an object calls, naming the first function of it.
            get_property(named GLOBAL PROPERTY "named:${source}:${name}" SET)
            if(NOT ok AND NOT named)
                set_property(GLOBAL PROPERTY "named:${source}:${name}" TRUE)
                list(APPEND calls "${source}: calls ${symbol}, which ${words}, not through CheckedWrite")
            endif()
        endif()
    endforeach()
    foreach(row IN LISTS modes)
        row_fields("${row}" name pattern)
        if(NOT symbol MATCHES "${pattern}")
            continue()
        endif()
        is_allowed(${source} ${name} ok)
        if(ok)
            continue()
        endif()
        get_property(spelled GLOBAL PROPERTY "calls:${source}:${name}")
        get_property(unproven GLOBAL PROPERTY "unproven:${source}:${name}")
        get_property(faulty GLOBAL PROPERTY "spelled:${source}")
        if(NOT spelled)
            list(APPEND calls
                "${source}: calls ${symbol}, and no call of ${name} there shows its mode, not through CheckedWrite")
        endif()
        foreach(number IN LISTS unproven)
            # A line whose write the source check named already is named once.
            if(NOT number IN_LIST faulty)
                list(APPEND calls
                    "${source}:${number}: ${name} in a mode the call does not show read-only, not through CheckedWrite")
            endif()
        endforeach()
    endforeach()
endforeach()
# The same source may come twice (two targets build it); each fault once.
list(REMOVE_DUPLICATES calls)
list(APPEND faults ${calls})

if(faults)
    foreach(fault IN LISTS faults)
        string(REPLACE "`" ";" fault "${fault}")
        message(NOTICE "${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} write(s) outside src/common/text/CheckedWrite.cpp and the places allowed")
endif()
list(LENGTH sources source_count)
list(LENGTH checked object_count)
message(STATUS "${source_count} files and ${object_count} object files, no write outside the checked write "
    "and the places allowed")
