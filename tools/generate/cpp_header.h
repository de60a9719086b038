// include/tacto.hpp, the typed C++ face of Tacto.dll, written from the operation table into its
// template, tools/generate/templates/tacto.hpp.in.
#ifndef TACTO_TOOLS_CPP_HEADER_H
#define TACTO_TOOLS_CPP_HEADER_H

#include "templates.h"

namespace tacto_tool {

// The whole header, as include/tacto.hpp holds it.
Document CppHeader(Templates& templates, const Fields& fields);

}  // namespace tacto_tool

#endif
