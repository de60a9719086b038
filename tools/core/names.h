// Names typed by the user (commands, options, settings, operations): the names close to a
// mistyped one, as both front-ends offer them, and a name cut for a message.
#ifndef TACTO_TOOLS_NAMES_H
#define TACTO_TOOLS_NAMES_H

#include <string>
#include <vector>

namespace tacto_tool {

// The candidates close to the name, closest first, at most `count`: those that a few edits make
// of it (a character added, dropped, changed, or two neighbours swapped, without regard to case),
// no more edits than a third of the longer of the two names. None when no candidate is close: a
// name far from every one ("200", "nosuch") gets no suggestion.
std::vector<std::string> ClosestNames(const std::string& name,
                                      const std::vector<std::string>& candidates, size_t count = 3);

// What a message says after an unknown name: "; the closest is A" or "; the closest are A, B or
// C", else "; " and `otherwise` (where the names are listed) when no candidate is close.
std::string Suggestion(const std::string& name, const std::vector<std::string>& candidates,
                       const std::string& otherwise);

// A name as the user typed it, quoted and cut for a message.
std::string Quoted(const std::string& name);

// The names a user may give an operation (each export name and the operation's own), and
// every setting's name: the candidates of the closest-name search.
std::vector<std::string> OperationNames();
std::vector<std::string> SettingNames();

}  // namespace tacto_tool

#endif
