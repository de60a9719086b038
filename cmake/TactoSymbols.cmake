# Debug symbols of the images that ship (Tacto.dll, tacto.exe, tacto-panel.exe): each is
# compiled with CodeView debug information and links with a PDB beside it, which its debug
# directory names by GUID, age and file name alone, so that a debugger finds it beside the image
# or in a symbol store. Reproducible: the link line names no path of the tree (the linker writes
# it into the PDB), the PDB's source and object paths are relative to the build directory, and
# its GUID is a hash of its contents.
find_program(TACTO_LLVM_OBJCOPY NAMES llvm-objcopy-14 llvm-objcopy REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(GNUInstallDirs)
if(NOT CMAKE_GENERATOR MATCHES "Ninja")
    message(FATAL_ERROR "The DLL build names its PDBs relative to the build directory, where "
                        "Ninja runs every link: configure it with -G Ninja (the presets do).")
endif()
file(RELATIVE_PATH TACTO_BIN_FROM_BUILD ${CMAKE_BINARY_DIR} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# Sources are named relative to the build directory when they compile (cmake/relative-source.sh,
# before any launcher given at configure time, such as ccache), and that name is mapped as the
# absolute ones are.
file(RELATIVE_PATH TACTO_SOURCE_FROM_BUILD ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" TACTO_SOURCE_FROM_BUILD "${TACTO_SOURCE_FROM_BUILD}")
foreach(language C CXX)
    set(CMAKE_${language}_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/relative-source.sh
        ${PROJECT_SOURCE_DIR} ${TACTO_SOURCE_FROM_BUILD} ${CMAKE_${language}_COMPILER_LAUNCHER})
endforeach()
add_compile_options(-ffile-prefix-map=${TACTO_SOURCE_FROM_BUILD}=.)
# Every object of the build carries it (the libraries that the shipped images link too); the
# images without a PDB drop it when they link. The compiler's command line stays out of it.
add_compile_options(-g -gcodeview -gno-codeview-command-line)

# tacto_ship_symbols(TARGET [PDB_NAME]): the PDB is PDB_NAME.pdb, by default the image's name.
function(tacto_ship_symbols target)
    set(name $<TARGET_FILE_BASE_NAME:${target}>)
    if(ARGC GREATER 1)
        set(name ${ARGV1})
    endif()
    target_link_options(${target} PRIVATE
        "LINKER:--pdb=${TACTO_BIN_FROM_BUILD}/${name}.pdb"
        "SHELL:-Xlinker --Xlink=-pdbaltpath:%_PDB%" "SHELL:-Xlinker --Xlink=-pdbsourcepath:.")
    # With a PDB the linker keeps the DWARF of the MinGW runtime's objects in the image, and
    # ignores -s: the image is stripped once linked.
    set(pdb ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.pdb)
    set_property(TARGET ${target} APPEND PROPERTY ADDITIONAL_CLEAN_FILES ${pdb})
    install(FILES ${pdb} DESTINATION ${CMAKE_INSTALL_BINDIR})
    tacto_finish_image(${target})
endfunction()

# tacto_finish_image(TARGET): an image that ships, stripped once linked and given the header's
# checksum, which LLVM's linker leaves 0 and signing sets: so that a signed image without its
# signature is this one, byte for byte.
function(tacto_finish_image target)
    # A change of the script links the image again, which runs it.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/finish-image.py)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/finish-image.py
                               ${TACTO_LLVM_OBJCOPY} $<TARGET_FILE:${target}>)
endfunction()
