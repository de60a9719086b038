// include/tacto.hpp, the typed C++ face of Tacto.dll, written from the operation table.
#ifndef TACTO_TOOLS_CPP_HEADER_H
#define TACTO_TOOLS_CPP_HEADER_H

#include <string>

namespace tacto_tool {

// The whole header, as include/tacto.hpp holds it.
std::string CppHeader();

}  // namespace tacto_tool

#endif
