/* Event delivery: the replayable registrations, event masks and injected events, and the
 * driver's event channels. */
#ifndef TACTO_EVENTS_H
#define TACTO_EVENTS_H

#include "tacto/common.h"

#endif
