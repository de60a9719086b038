/* Buttons, tapping, scrolling, pad regions and edge filters, and the pointing stick. */
#ifndef TACTO_INPUT_H
#define TACTO_INPUT_H

#include "tacto/common.h"

#endif
