# clang and LLVM's linker for 32-bit Windows, with the MinGW-w64 headers, runtime and libraries
# (GCC's libstdc++ and libgcc among them): the toolchain of Tacto.dll, tacto.exe, Tacto Panel and
# their tests, chosen because it writes CodeView debug information and a PDB for each image. The
# programs that use Tacto build with any MinGW-w64 toolchain (cmake/mingw-i686.cmake is GCC's).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_C_COMPILER_TARGET i686-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET i686-w64-mingw32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_SYSROOT /usr/i686-w64-mingw32)

# GCC's own files, which clang does not find under Debian's directory names: libstdc++'s headers
# and the libraries of the posix threads model (GoogleTest needs its threads), and GCC's
# crtbegin.o and crtend.o (-B), which register the unwind tables that C++ exceptions need.
execute_process(COMMAND i686-w64-mingw32-gcc-posix -print-libgcc-file-name
                OUTPUT_VARIABLE TACTO_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(TACTO_GCC_LIB ${TACTO_LIBGCC} DIRECTORY)
set(CMAKE_CXX_FLAGS_INIT
    "-isystem ${TACTO_GCC_LIB}/include/c++ -isystem ${TACTO_GCC_LIB}/include/c++/i686-w64-mingw32")
# LLVM 16's linker: LLVM 14's leaves an empty export at ordinal 0. libstdc++ of the posix threads
# model needs winpthreads, which GCC links by itself.
find_program(TACTO_LLD NAMES ld.lld-16 REQUIRED)
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT
        "-fuse-ld=lld --ld-path=${TACTO_LLD} -B${TACTO_GCC_LIB} -L${TACTO_GCC_LIB} -lpthread")
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
