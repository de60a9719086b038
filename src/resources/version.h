/* The library's version, for the version resource and the command-line tool: the public
 * header's, which the build makes from the project's version. */
#ifndef TACTO_RESOURCES_VERSION_H
#define TACTO_RESOURCES_VERSION_H

#include "tacto/version.h"

#define TACTO_VERSION_TEXT TACTO_VERSION_STRING

#endif
