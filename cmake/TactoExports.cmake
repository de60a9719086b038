# Reads the module-definition file, the one list of the DLL's exports, for the parts of the
# build that need the names: the host build's aliases and the export checks of the Wine tests.
#
# Lines are "IOCTL_X@N" (a function) or "Alias@N = IOCTL_X@N" (a second name of it).

file(STRINGS ${TACTO_DEF} _tacto_def_lines REGEX "^[A-Za-z_]")
set(TACTO_EXPORT_FUNCTIONS)  # name;name;...
set(TACTO_EXPORT_ALIASES)    # alias=function;...
foreach(line IN LISTS _tacto_def_lines)
    if(line MATCHES "^(LIBRARY|EXPORTS)")
        continue()
    elseif(line MATCHES "^([A-Za-z0-9_]+)@[0-9]+ *= *([A-Za-z0-9_]+)@[0-9]+$")
        list(APPEND TACTO_EXPORT_ALIASES "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    elseif(line MATCHES "^([A-Za-z0-9_]+)@[0-9]+$")
        list(APPEND TACTO_EXPORT_FUNCTIONS "${CMAKE_MATCH_1}")
    else()
        message(FATAL_ERROR "Tacto.def: cannot read the line '${line}'")
    endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TACTO_DEF})

# Linker options that give the host build the aliases too: one function under all its names.
function(tacto_host_alias_options out)
    set(options)
    foreach(pair IN LISTS TACTO_EXPORT_ALIASES)
        list(APPEND options "LINKER:--defsym=${pair}")
    endforeach()
    set(${out} ${options} PARENT_SCOPE)
endfunction()

# Writes a C include file that lists every export as TACTO_EXPORT_NAME(name, function).
function(tacto_write_export_list file)
    set(text "/* Generated from Tacto.def: every export and the function it names. */\n")
    foreach(name IN LISTS TACTO_EXPORT_FUNCTIONS)
        string(APPEND text "TACTO_EXPORT_NAME(\"${name}\", \"${name}\")\n")
    endforeach()
    foreach(pair IN LISTS TACTO_EXPORT_ALIASES)
        string(REPLACE "=" ";" parts "${pair}")
        list(GET parts 0 alias)
        list(GET parts 1 function)
        string(APPEND text "TACTO_EXPORT_NAME(\"${alias}\", \"${function}\")\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()
