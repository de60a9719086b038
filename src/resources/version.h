/* The library's version, for the version resource and the command-line tool. */
#ifndef TACTO_RESOURCES_VERSION_H
#define TACTO_RESOURCES_VERSION_H

#define TACTO_VERSION_MAJOR 1
#define TACTO_VERSION_MINOR 0
#define TACTO_VERSION_PATCH 0
#define TACTO_VERSION_TEXT "1.0.0"

#endif
