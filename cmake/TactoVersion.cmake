# The one version of Tacto is project(Tacto VERSION ...) in CMakeLists.txt. The build writes it
# into the public header tacto/version.h (TACTO_VERSION_MAJOR, _MINOR, _PATCH, _STRING), which
# every target of both builds finds first on its include path and which the version resource and
# the tool read through src/resources/version.h.
set(TACTO_VERSION_HEADER ${PROJECT_BINARY_DIR}/include/tacto/version.h)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${TACTO_VERSION_HEADER} @ONLY)
include_directories(${PROJECT_BINARY_DIR}/include)
# windres reports no dependencies: the version resource is rebuilt when the version changes.
set_property(SOURCE src/resources/Tacto.rc APPEND PROPERTY OBJECT_DEPENDS ${TACTO_VERSION_HEADER})
