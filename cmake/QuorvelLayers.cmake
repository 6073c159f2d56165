# The layers of the program, bottom first. A row names folders; a folder holds its subfolders. Each layer is one static library; it may use itself and
# what it links, directly or through the layers it links, and nothing else. A file belongs to the
# LAST row that names it, by folder or by file, so a file named on its own beats its folder.
# A folder that gets its first files gets its row here; until then its files lie in no layer,
# which the include check (CheckLayers.cmake) reports and the configure refuses.
#
#   quorvel_layer(<name> [EXECUTABLE] MEMBERS <folders or files under src> LINKS <layers or targets>)
#
# LINKS names layers (without the quorvel_ prefix) or imported targets such as Qt6::Core. An
# EXECUTABLE row classifies the sources of a program, which no library may include.

set(QUORVEL_LAYERS "")

function(quorvel_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 row "EXECUTABLE" "" "MEMBERS;LINKS")
    set(QUORVEL_LAYERS ${QUORVEL_LAYERS} ${name} PARENT_SCOPE)
    set(QUORVEL_LAYER_${name}_MEMBERS ${row_MEMBERS} PARENT_SCOPE)
    set(QUORVEL_LAYER_${name}_LINKS ${row_LINKS} PARENT_SCOPE)
    set(QUORVEL_LAYER_${name}_EXECUTABLE ${row_EXECUTABLE} PARENT_SCOPE)
endfunction()

quorvel_layer(common MEMBERS src/common
    LINKS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Svg Qt6::Charts SQLite::SQLite3)
# The THERMO database without its window: storage, element slots, record checks.
quorvel_layer(thermo MEMBERS src/thermo LINKS common)
quorvel_layer(search MEMBERS src/search LINKS common)
quorvel_layer(reactions MEMBERS src/reactions LINKS thermo)
quorvel_layer(functions MEMBERS src/functions LINKS thermo)
quorvel_layer(solver MEMBERS src/solver LINKS reactions textio functions)
# THERMO text: reads and writes the text form of THERMO records into and out of the database.
quorvel_layer(textio MEMBERS src/textio LINKS thermo)
quorvel_layer(documents MEMBERS src/documents LINKS search)
quorvel_layer(charts MEMBERS src/charts LINKS documents)
# The windows of the species and reaction functions: their setup dialogs and chart hand-off.
quorvel_layer(functions_window MEMBERS src/functions/window LINKS functions charts)
# The THERMO window, its input window, element editor and functions.
quorvel_layer(thermo_window MEMBERS src/thermo/window
    LINKS textio search documents functions_window)
# The reaction window, its grid and its find and filter dialogs.
quorvel_layer(reaction_window MEMBERS src/reactions/window LINKS reactions textio search documents solver functions_window)
# The solver run dialog, the solver's console and the result window.
quorvel_layer(solver_window MEMBERS src/solver/window LINKS solver charts)
quorvel_layer(shell MEMBERS src/shell LINKS thermo_window reaction_window charts solver_window)
quorvel_layer(program EXECUTABLE MEMBERS src/shell/main.cpp LINKS shell)
quorvel_layer(tools EXECUTABLE MEMBERS src/tools LINKS textio)
quorvel_layer(solverprogram EXECUTABLE MEMBERS src/solverprogram LINKS functions)

# The layer of `file` (a path relative to the folder that holds src, e.g. src/thermo/window/TDB.cpp) in
# out_var, or an empty text when no row names it.
function(quorvel_layer_of file out_var)
    set(found "")
    foreach(layer IN LISTS QUORVEL_LAYERS)
        foreach(member IN LISTS QUORVEL_LAYER_${layer}_MEMBERS)
            if(file STREQUAL member)
                set(found ${layer})
            else()
                string(FIND "${file}" "${member}/" at)
                if(at EQUAL 0)
                    set(found ${layer})
                endif()
            endif()
        endforeach()
    endforeach()
    set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The layers `layer` may use: itself and every layer its links reach, in out_var.
function(quorvel_layer_reach layer out_var)
    set(reach ${layer})
    set(pending ${layer})
    while(pending)
        list(POP_FRONT pending current)
        foreach(link IN LISTS QUORVEL_LAYER_${current}_LINKS)
            if(link IN_LIST QUORVEL_LAYERS AND NOT link IN_LIST reach)
                list(APPEND reach ${link})
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out_var} ${reach} PARENT_SCOPE)
endfunction()
