/* Pointer behaviour: speed, sensitivity and acceleration, touch and pressure, motion modes and
 * tracking, the multi-touch and usability parameter blocks, and the touchpad's on/off state. */
#ifndef TACTO_POINTER_H
#define TACTO_POINTER_H

#include "tacto/common.h"

#endif
