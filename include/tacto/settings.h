/* The settings store: persisted settings by id, and the registry maintenance that the driver
 * carries out. */
#ifndef TACTO_SETTINGS_H
#define TACTO_SETTINGS_H

#include "tacto/common.h"

#endif
