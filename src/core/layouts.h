// The blocks' layouts (core/blocks.inc) as the library's code checks them: TACTO_CHECK_LAYOUT
// compares the packed struct that a layout names with the layout, at compile time.
#ifndef TACTO_CORE_LAYOUTS_H
#define TACTO_CORE_LAYOUTS_H

#include "core/blocks.inc"
#include "core/platform.h"

// Checks the struct of a layout: its size, and the offset and width of each of its fields. A
// struct that differs from its layout fails the build with the field's name; the layout is named
// by the line that checks it.
#define TACTO_CHECK_LAYOUT(layout)                                                \
    namespace layout##Layout {                                                    \
        TACTO_LAYOUT_##layout(TACTO_CHECK_LAYOUT_BLOCK, TACTO_CHECK_LAYOUT_FIELD) \
    }                                                                             \
    static_assert(true, "")
#define TACTO_CHECK_LAYOUT_BLOCK(block, size, title) \
    using Checked = block;                           \
    static_assert(sizeof(Checked) == (size), #block ": not of the size that its layout gives");
#define TACTO_CHECK_LAYOUT_FIELD(member, offset, width, content)             \
    static_assert(offsetof(Checked, member) == (offset),                     \
                  #member ": not at the offset that its layout gives");      \
    static_assert(sizeof(static_cast<Checked*>(nullptr)->member) == (width), \
                  #member ": not of the width that its layout gives");

#endif
