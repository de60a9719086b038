// Names typed by the user (commands, options, settings, operations): the closest names for a
// mistyped one, and a name cut for a message.
#ifndef TACTO_TOOLS_TACTO_NAMES_H
#define TACTO_TOOLS_TACTO_NAMES_H

#include <string>
#include <vector>

namespace tacto_tool {

// The `count` candidates closest to the name, without regard to case, as "A, B or C".
std::string ClosestNames(const std::string& name, const std::vector<std::string>& candidates,
                         size_t count = 3);

// A name as the user typed it, quoted and cut for a message.
std::string Quoted(const std::string& name);

// Every export name of the catalogue, and every setting name.
std::vector<std::string> AllExportNames();
std::vector<std::string> AllSettingNames();

}  // namespace tacto_tool

#endif
