// The files of the release that the generator writes and keeps in the repository: the policy
// template of the settings for Group Policy (release/policy/Tacto.admx and its US English words,
// release/policy/en-US/Tacto.adml) and the installer's WiX source (release/Tacto.wxs).
#ifndef TACTO_TOOLS_RELEASE_FILES_H
#define TACTO_TOOLS_RELEASE_FILES_H

#include "templates.h"

namespace tacto_tool {

// The ADMX: a policy for each setting of the settings table that lives under the per-user key in
// either store mode, and one for the machine's store mode.
Document PolicyDefinitions(Templates& templates);
// The ADML: the display names, help texts and presentations of those policies.
Document PolicyResources(Templates& templates);
// The WiX source: a component for each public header of include/ in the tree, and the machine's
// store mode under the library's key.
Document InstallerSource(Templates& templates);

}  // namespace tacto_tool

#endif
