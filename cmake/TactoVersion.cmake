# The one version of Tacto is project(Tacto VERSION ...) in CMakeLists.txt. The build writes it
# into the public header tacto/version.h (TACTO_VERSION_MAJOR, _MINOR, _PATCH, _STRING), which
# every target of both builds finds first on its include path, the version resource and the tool
# among them.
set(TACTO_VERSION_HEADER ${PROJECT_BINARY_DIR}/include/tacto/version.h)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${TACTO_VERSION_HEADER} @ONLY)
include_directories(${PROJECT_BINARY_DIR}/include)
