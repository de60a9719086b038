# What Tacto ships to the programs that link it: Tacto.dll, its import libraries for MinGW
# (libTacto.dll.a) and MSVC (Tacto.lib), both made from Tacto.def so that stdcall callers link
# against the decorated names, the public header (tacto.h, and tacto.hpp for C++), a CMake
# package (find_package(Tacto), target Tacto::Tacto) and a pkg-config file. `cmake --install`
# lays them out as bin/, lib/, include/, lib/cmake/Tacto and lib/pkgconfig.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

# The import library that the linker writes lacks the stdcall decoration: keep it out of the way.
set_target_properties(Tacto PROPERTIES ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/linker-implib)

find_program(TACTO_DLLTOOL NAMES i686-w64-mingw32-dlltool REQUIRED)
find_program(TACTO_LLVM_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
set(TACTO_MINGW_IMPLIB ${CMAKE_BINARY_DIR}/lib/libTacto.dll.a)
set(TACTO_MSVC_IMPLIB ${CMAKE_BINARY_DIR}/lib/Tacto.lib)
add_custom_command(
    OUTPUT ${TACTO_MINGW_IMPLIB} ${TACTO_MSVC_IMPLIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lib
    # Reproducible: no dates in the archive, member names from a fixed prefix (not the process
    # id) and symbols named after the library's file name (not its path), so run in lib/.
    COMMAND ${TACTO_DLLTOOL} -k -d ${TACTO_DEF} -D Tacto.dll -l libTacto.dll.a
            --deterministic-libraries -t libTacto_dll_a
    COMMAND ${TACTO_LLVM_DLLTOOL} -m i386 -k -d ${TACTO_DEF} -D Tacto.dll -l ${TACTO_MSVC_IMPLIB}
    DEPENDS ${TACTO_DEF}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    COMMENT "Import libraries from Tacto.def")
add_custom_target(TactoImportLibraries ALL DEPENDS ${TACTO_MINGW_IMPLIB} ${TACTO_MSVC_IMPLIB})

install(TARGETS Tacto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TACTO_MINGW_IMPLIB} ${TACTO_MSVC_IMPLIB} DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/tacto.h include/tacto.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/tacto DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${TACTO_VERSION_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tacto)

set(TACTO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tacto)
configure_package_config_file(cmake/TactoConfig.cmake.in ${CMAKE_BINARY_DIR}/TactoConfig.cmake
                              INSTALL_DESTINATION ${TACTO_PACKAGE_DIR})
# Same major version (CMake's own rule, which the version file includes), and only for 32-bit
# Windows projects (a 64-bit or non-Windows project is refused with the reason).
write_basic_package_version_file(${CMAKE_BINARY_DIR}/TactoConfigVersionRule.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
configure_file(cmake/TactoConfigVersion.cmake.in ${CMAKE_BINARY_DIR}/TactoConfigVersion.cmake
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/TactoConfig.cmake ${CMAKE_BINARY_DIR}/TactoConfigVersion.cmake
              ${CMAKE_BINARY_DIR}/TactoConfigVersionRule.cmake
        DESTINATION ${TACTO_PACKAGE_DIR})

# pkg-config, for Makefile and Meson projects: lib/pkgconfig/tacto.pc, relative to where it lies.
configure_file(cmake/tacto.pc.in ${CMAKE_BINARY_DIR}/tacto.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tacto.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The README at the top of the release archive (scripts/release.sh), with this version in it.
configure_file(release/README.md.in ${CMAKE_BINARY_DIR}/archive-README.md @ONLY)
