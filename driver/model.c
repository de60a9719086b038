/* The Kovo filter driver's behaviour: every function the library uses, with the block it takes
 * and the reply it gives. Freestanding C: no library beyond what is defined here.
 *
 * A request with input carries a 16-bit zero word and then the function's block; a request
 * without input carries nothing. The model refuses with KOVO_INVALID_PARAMETER a request whose
 * input is not framed so, whose block is not of the function's size, whose size word is wrong
 * (the two command-set and multi-touch blocks that carry one), or whose output buffer is
 * smaller than the function's fixed reply. A function it does not know gets
 * KOVO_INVALID_FUNCTION. Discarded reply words are left as they are (0 bytes returned).
 *
 * What the queries answer (u32 words unless said otherwise):
 *
 *   Function  Query                        Reply
 *   0x901     GetVersion                   16, up to the caller's size: 8, 2, 1040, 0
 *   0x902     GetDeviceType                8, up to the caller's size: 3 (touchpad and stick), 1
 *   0xAAB     GetDeviceType2               8, up to the caller's size: 3, 0x0102
 *   0xA32     GetTouchPadStatus            4: 1
 *   0x905     GetDeviceStatus              16, up to the caller's size: 1, 0, 0, 0
 *   0x906     GetDrvSettings               16, up to the caller's size: 1, 3, 0, 0
 *   0x91A     GetDeviceID                  16, up to the caller's size: "KOV0420\0", 0x10000, 0
 *   0x91B     SearchDevices                8, up to the caller's size: 2, 3
 *   0xA9B     GetButtonCount               4: 3
 *   0xAA6     MouseGetInitStatus           4: 1
 *   0xAAC     GetDevCaps                   92: 92, 0x1F, 1472, 5472, 1408, 4448, 255, 3, 5, then 0
 *   0xAB3     GetPacketFormat              2: the format ChangePacketFormat gave this value, or 1
 *   0xAA5     GetPort                      4: the value SetPort gave this port, or 0
 *   0xA96     GetSpeed                     4: the value SetSpeed gave this selector, or 5
 *   0x982     GetAbsData                   16, up to the caller's size: 3472, 2928, 0, 0
 *   0xA3D     GetInitLog                   the text below with its zero, up to the caller's size
 *   0x983     ReadPhysMemory               the caller's size (at most 64 KiB): byte i is the
 *                                          low byte of address + i
 *   0x984     FindStrPhysMemory            4: the first value, or 0 for an empty text
 *   0xAB6     Diagnostics                  196624: 196624, 1, 8, then 0
 *   0x9D2     ApcGetData                   1604: 0 (no event), then 0
 *   0xAAF     GetSrcInput                  29208: 29208, 0 (no input), then 0
 *   0xAC3     GetSP_ButtonPresence         4: 1
 *   0x917     GetArea                      16, up to the caller's size: 1472, 1408, 5472, 4448
 *   0x91F     SetButtonMonitor             up to 4: 1 (registered)
 *   0xA34     SendCommandSet               340: the command set sent
 *   0xAF4     SendCommandSet_I2C           1096: the command set sent
 *   0x978     class-key request            read: 4, the value stored under the name, or
 *                                          KOVO_NOT_FOUND; write: stores it, no reply
 *
 * Every get answers the block of its set (zero-extended to the reply), see kFunctions. The
 * settings start at 0 but for those in kStartValues. */
#include "model.h"

#include <stddef.h>

/* ---- Small helpers ------------------------------------------------------------------------ */

static void copy_bytes(uint8_t* to, const uint8_t* from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) to[i] = from[i];
}

static void fill_bytes(uint8_t* to, uint8_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) to[i] = value;
}

static uint32_t read_le(const uint8_t* bytes, uint32_t width) {
    uint32_t value = 0;
    for (uint32_t i = width; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

static void write_le(uint8_t* bytes, uint32_t value, uint32_t width) {
    for (uint32_t i = 0; i < width; ++i) bytes[i] = (uint8_t)(value >> (8 * i));
}

static uint32_t min_u32(uint32_t a, uint32_t b) { return a < b ? a : b; }

static uint32_t pad4(uint32_t n) { return (n + 3u) & ~3u; }

static uint16_t fold_unit(uint16_t unit) {
    return (unit >= 'a' && unit <= 'z') ? (uint16_t)(unit - 'a' + 'A') : unit;
}

/* ---- The fixed answers -------------------------------------------------------------------- */

#define W(v) (uint8_t)(v), (uint8_t)((v) >> 8), (uint8_t)((v) >> 16), (uint8_t)((v) >> 24)

static const uint8_t kVersion[] = {W(8), W(2), W(1040), W(0)};
static const uint8_t kDeviceType[] = {W(3), W(1)};
static const uint8_t kDeviceType2[] = {W(3), W(0x0102)};
static const uint8_t kOne[] = {W(1)};
static const uint8_t kThree[] = {W(3)};
static const uint8_t kDeviceStatus[] = {W(1), W(0), W(0), W(0)};
static const uint8_t kDrvSettings[] = {W(1), W(3), W(0), W(0)};
static const uint8_t kDeviceId[] = {'K', 'O', 'V', '0', '4', '2', '0', 0, W(0x10000), W(0)};
static const uint8_t kSearch[] = {W(2), W(3)};
static const uint8_t kCaps[] = {W(92), W(0x1F), W(1472), W(5472), W(1408),
                                W(4448), W(255),  W(3),    W(5)};
static const uint8_t kAbsData[] = {W(3472), W(2928), W(0), W(0)};
static const uint8_t kInitLog[] =
    "Pdfiltr 8.2.1040: touchpad found on the PS/2 port\r\n"
    "Pdfiltr 8.2.1040: pointing stick found behind the touchpad\r\n"
    "Pdfiltr 8.2.1040: settings loaded from the class key\r\n";
static const uint8_t kDiagnostics[] = {W(196624), W(1), W(8)};
static const uint8_t kApcData[] = {W(0)};
static const uint8_t kSrcInput[] = {W(29208), W(0)};
static const uint8_t kArea[] = {W(1472), W(1408), W(5472), W(4448)};

typedef struct KovoAnswer {
    const uint8_t* bytes;
    uint32_t length; /* the reply goes on with zeros up to its size */
} KovoAnswer;

enum {
    kAnswerVersion,
    kAnswerDeviceType,
    kAnswerDeviceType2,
    kAnswerOne,
    kAnswerThree,
    kAnswerDeviceStatus,
    kAnswerDrvSettings,
    kAnswerDeviceId,
    kAnswerSearch,
    kAnswerCaps,
    kAnswerAbsData,
    kAnswerInitLog,
    kAnswerDiagnostics,
    kAnswerApcData,
    kAnswerSrcInput,
    kAnswerArea,
};

static const KovoAnswer kAnswers[] = {
    {kVersion, sizeof kVersion},         {kDeviceType, sizeof kDeviceType},
    {kDeviceType2, sizeof kDeviceType2}, {kOne, sizeof kOne},
    {kThree, sizeof kThree},             {kDeviceStatus, sizeof kDeviceStatus},
    {kDrvSettings, sizeof kDrvSettings}, {kDeviceId, sizeof kDeviceId},
    {kSearch, sizeof kSearch},           {kCaps, sizeof kCaps},
    {kAbsData, sizeof kAbsData},         {kInitLog, sizeof kInitLog},
    {kDiagnostics, sizeof kDiagnostics}, {kApcData, sizeof kApcData},
    {kSrcInput, sizeof kSrcInput},       {kArea, sizeof kArea},
};

/* ---- The functions ------------------------------------------------------------------------ */

enum {
    kCommand,      /* carries its block, if any; nothing to keep */
    kKeep,         /* keeps its block: the setting it sets */
    kKeepVariable, /* keeps a block of up to `input` bytes */
    kRecall,       /* replies `length` bytes from `offset` of the block the setter `source` keeps */
    kRecallVariable,
    kKeySet,       /* keeps the value at offset + length under the key at offset (both `length`
                      bytes wide) */
    kKeyGet,       /* replies the value the setter `source` keeps under the key of its block */
    kAnswer,       /* replies kAnswers[source] */
    kEcho,         /* replies the block it was sent */
    kMonitor,      /* keeps its block, replies 1 */
    kClassKey,
    kFindText,
    kReadMemory,
};

enum {
    kCallerSize = 1,  /* replies up to the caller's output length, at most `output` bytes */
    kAnyInput = 2,    /* a block of 0 to `input` bytes */
    kSizeWord = 4,    /* the u16 at offset 0 of the block must be the block's size */
    kShortReply = 8,  /* replies up to `output` bytes into a buffer of any size */
};

typedef struct KovoFunction {
    uint16_t function;
    uint8_t action;
    uint8_t flags;
    uint16_t input;  /* size of the block behind the prefix */
    uint16_t source; /* kRecall, kKeyGet: the setter; kAnswer: the answer */
    uint32_t output; /* size of the reply; 0: none, or a reply word left as it is */
    uint16_t offset;
    uint16_t length;
    uint32_t start; /* kKeyGet: the value of a key never set */
} KovoFunction;

#define COMMAND(fn, in) {fn, kCommand, 0, in, 0, 0, 0, 0, 0}
#define KEEP(fn, in) {fn, kKeep, 0, in, 0, 0, 0, 0, 0}
#define RECALL(fn, in, out, setter, off, len) {fn, kRecall, 0, in, setter, out, off, len, 0}
#define RECALL_UP_TO(fn, in, out, setter, off, len) \
    {fn, kRecall, kCallerSize, in, setter, out, off, len, 0}
#define ANSWER(fn, in, out, answer) {fn, kAnswer, 0, in, answer, out, 0, 0, 0}
#define ANSWER_UP_TO(fn, in, out, answer) {fn, kAnswer, kCallerSize, in, answer, out, 0, 0, 0}

static const KovoFunction kFunctions[] = {
    /* Identity and status queries. */
    ANSWER_UP_TO(0x901, 16, 16, kAnswerVersion),
    ANSWER_UP_TO(0x902, 16, 8, kAnswerDeviceType),
    ANSWER_UP_TO(0xAAB, 16, 8, kAnswerDeviceType2),
    ANSWER(0xA32, 0, 4, kAnswerOne),
    ANSWER_UP_TO(0x905, 16, 16, kAnswerDeviceStatus),
    ANSWER_UP_TO(0x906, 16, 16, kAnswerDrvSettings),
    ANSWER_UP_TO(0x91A, 16, 16, kAnswerDeviceId),
    ANSWER_UP_TO(0x91B, 16, 8, kAnswerSearch),
    ANSWER(0xA9B, 12, 4, kAnswerThree),
    ANSWER(0xAA6, 0, 4, kAnswerOne),
    ANSWER(0xAAC, 0, 92, kAnswerCaps),
    {0xAB3, kKeyGet, 0, 4, 0xAB2, 2, 0, 2, 1},
    /* Lifecycle, ports and power. */
    COMMAND(0xA31, 0),
    KEEP(0x907, 4),
    COMMAND(0x919, 2),
    KEEP(0x967, 4),
    KEEP(0x96E, 4),
    KEEP(0xA33, 4),
    {0xAB2, kKeySet, 0, 8, 0, 0, 0, 2, 0},
    KEEP(0xC20, 4),
    KEEP(0xAA9, 4),
    {0xAA5, kKeyGet, 0, 2, 0xAA4, 4, 0, 2, 0},
    {0xAA4, kKeySet, 0, 4, 0, 0, 0, 2, 0},
    KEEP(0xAA7, 4),
    /* Raw access and diagnostics. */
    {0xA34, kEcho, 0, 340, 0, 340, 0, 0, 0},
    {0xAF4, kEcho, kSizeWord, 1096, 0, 1096, 0, 0, 0},
    {0x983, kReadMemory, kCallerSize, 4, 0, 0x10000, 0, 0, 0},
    {0x984, kFindText, kAnyInput, 2050, 0, 4, 0, 0, 0},
    ANSWER_UP_TO(0x982, 0, 16, kAnswerAbsData),
    ANSWER_UP_TO(0xA3D, 0, sizeof kInitLog, kAnswerInitLog),
    ANSWER(0xAB6, 0, 196624, kAnswerDiagnostics),
    /* Speed, sensitivity and acceleration. */
    RECALL_UP_TO(0x90A, 0, 4, 0x90B, 0, 2),
    KEEP(0x90B, 2),
    RECALL_UP_TO(0x908, 0, 4, 0x909, 0, 2),
    KEEP(0x909, 2),
    KEEP(0x90C, 2),
    {0xA96, kKeyGet, 0, 12, 0xA97, 4, 4, 4, 5},
    {0xA97, kKeySet, 0, 12, 0, 0, 4, 4, 0},
    KEEP(0xA36, 198),
    RECALL(0xA37, 198, 198, 0xA36, 0, 198),
    KEEP(0xA38, 4),
    RECALL(0xA39, 0, 4, 0xA38, 0, 4),
    {0xA30, kKeepVariable, kAnyInput, 2050, 0, 0, 0, 0, 0},
    {0xAA3, kRecallVariable, kCallerSize, 0, 0xA30, 2050, 0, 0, 0},
    /* Touch detection and pressure. */
    KEEP(0x976, 4),
    RECALL(0x977, 0, 4, 0x976, 0, 4),
    KEEP(0x98C, 4),
    RECALL(0x98D, 0, 4, 0x98C, 0, 4),
    KEEP(0x98E, 4),
    KEEP(0x990, 4),
    KEEP(0x910, 2),
    KEEP(0xA42, 4),
    COMMAND(0xA3F, 0),
    /* Motion modes and tracking. */
    KEEP(0x918, 4),
    KEEP(0x91C, 4),
    KEEP(0x968, 2),
    KEEP(0x999, 4),
    KEEP(0xA9D, 4),
    RECALL(0xA9E, 0, 4, 0xA9D, 0, 4),
    KEEP(0xA9F, 4),
    RECALL(0xAA0, 0, 4, 0xA9F, 0, 4),
    KEEP(0x99D, 32),
    RECALL(0x99E, 0, 32, 0x99D, 0, 32),
    /* Multi-touch and usability parameter blocks. */
    {0xA40, kKeep, kSizeWord, 664, 0, 0, 0, 0, 0},
    RECALL(0xA41, 0, 664, 0xA40, 0, 664),
    KEEP(0xA3E, 500),
    /* Touchpad on/off state. */
    KEEP(0x922, 4),
    KEEP(0x99A, 4),
    RECALL(0x99B, 0, 4, 0x99A, 0, 4),
    KEEP(0xAA8, 12),
    /* Tapping. */
    KEEP(0x903, 2),
    RECALL(0x916, 0, 4, 0x903, 0, 2),
    KEEP(0x904, 2),
    KEEP(0x913, 4),
    KEEP(0x964, 2),
    KEEP(0x914, 4),
    RECALL(0x915, 2, 4, 0x914, 0, 4),
    KEEP(0xAB7, 4),
    KEEP(0xAB8, 4),
    KEEP(0xAB0, 4),
    /* Buttons, button areas and LEDs. */
    KEEP(0x90D, 2),
    KEEP(0x90E, 2),
    KEEP(0x911, 4),
    KEEP(0x912, 4),
    KEEP(0xA98, 264),
    KEEP(0xA99, 264),
    KEEP(0xA9A, 264),
    KEEP(0xAA1, 4),
    RECALL(0xAA2, 0, 4, 0xAA1, 0, 4),
    KEEP(0xAB9, 4),
    KEEP(0xABA, 4),
    KEEP(0xABB, 2),
    KEEP(0xABC, 4),
    /* Scrolling and wheel. */
    KEEP(0x96A, 2),
    KEEP(0x96B, 2),
    KEEP(0x99C, 2),
    KEEP(0xA35, 4),
    KEEP(0x99F, 4),
    KEEP(0xAAA, 4),
    /* Pad regions and edge filters: the region queries answer the region words last set. */
    ANSWER_UP_TO(0x917, 0, 16, kAnswerArea),
    KEEP(0x996, 16),
    RECALL(0x997, 2, 4, 0x996, 0, 4),
    KEEP(0x998, 4),
    KEEP(0xA91, 28),
    RECALL_UP_TO(0xA92, 16, 12, 0xA93, 4, 12),
    KEEP(0xA93, 16),
    RECALL_UP_TO(0xA94, 28, 24, 0xA95, 4, 24),
    KEEP(0xA95, 28),
    KEEP(0xAB1, 24),
    RECALL(0xABD, 0, 24, 0xAB1, 0, 24),
    KEEP(0xAB4, 4),
    /* Pointing stick settings. */
    KEEP(0x96D, 4),
    KEEP(0x96F, 4),
    KEEP(0x970, 4),
    KEEP(0x971, 4),
    KEEP(0x972, 4),
    KEEP(0x973, 4),
    KEEP(0xA2E, 4),
    KEEP(0xAC2, 20),
    ANSWER(0xAC3, 0, 4, kAnswerOne),
    /* Registrations that the library replays (with no output) after a console connect. */
    KEEP(0x966, 12),
    KEEP(0x90F, 18),
    KEEP(0x969, 12),
    KEEP(0xA2F, 12),
    {0x91F, kMonitor, kShortReply, 8, 0, 4, 0, 0, 0},
    /* Event masks and injected events. */
    KEEP(0x920, 4),
    RECALL(0x921, 4, 4, 0x920, 0, 4),
    KEEP(0x96C, 8),
    COMMAND(0xA3A, 4),
    COMMAND(0xA3B, 16),
    /* Event channels. */
    COMMAND(0x9D3, 0),
    COMMAND(0x9D4, 0),
    KEEP(0x9D6, 4),
    ANSWER(0x9D2, 0, 1604, kAnswerApcData),
    KEEP(0xAAD, 4),
    COMMAND(0xAAE, 0),
    ANSWER(0xAAF, 0, 29208, kAnswerSrcInput),
    KEEP(0xA2D, 1284),
    KEEP(0xA9C, 1544),
    /* Settings under the mouse class key, and the driver's registry maintenance. */
    {0x978, kClassKey, 0, 20, 0, 4, 0, 0, 0},
    KEEP(0x979, 24),
    KEEP(0x97A, 24),
    COMMAND(0x923, 0),
};

#define KOVO_FUNCTIONS (sizeof kFunctions / sizeof kFunctions[0])

/* Settings that do not start at 0: the low bytes of the setter's block. */
typedef struct KovoStartValue {
    uint16_t function;
    uint16_t width;
    uint32_t value;
} KovoStartValue;

static const KovoStartValue kStartValues[] = {
    {0x90B, 2, 5},   /* sensitivity */
    {0x909, 2, 2},   /* ballistic curve */
    {0x976, 4, 3},   /* touch sensitivity */
    {0x98C, 4, 1},   /* pressure threshold mode */
    {0x903, 2, 1},   /* tapping on */
    {0xA40, 2, 664}, /* the multi-touch block's size word */
};

static const KovoFunction* find_function(uint32_t function) {
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        if (kFunctions[i].function == function) return &kFunctions[i];
    }
    return NULL;
}

static int keeps_block(const KovoFunction* f) {
    return f->action == kKeep || f->action == kKeepVariable || f->action == kMonitor;
}

/* Where the block that a setter keeps lives in the store, or KOVO_BLOCK_STORE. */
static uint32_t block_of(uint32_t setter) {
    uint32_t offset = 0;
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        const KovoFunction* f = &kFunctions[i];
        if (!keeps_block(f)) continue;
        if (f->function == setter) return offset;
        offset += f->input;
    }
    return KOVO_BLOCK_STORE;
}

/* ---- Class-key values --------------------------------------------------------------------- */

/* Reads the zero-terminated UTF-16 name at `address` of the caller into the record, a page at a
 * time so that a name near the end of readable memory is read all the same. */
static uint32_t read_name(KovoModel* model, uint32_t process, uint32_t address,
                          KovoRecord* record) {
    uint8_t bytes[KOVO_NAME_UNITS * 2];
    uint32_t have = 0;
    if (!model->host.read_caller || address == 0) return KOVO_NO_ACCESS;
    while (have < sizeof bytes) {
        uint32_t at = address + have;
        uint32_t chunk = min_u32(4096u - (at & 4095u), (uint32_t)sizeof bytes - have);
        uint32_t status = model->host.read_caller(model->host.context, process, at,
                                                  bytes + have, chunk);
        if (status != KOVO_OK) return status;
        uint32_t from = have / 2;
        have += chunk;
        for (uint32_t unit = from; unit < have / 2; ++unit) {
            uint16_t value = (uint16_t)read_le(bytes + 2 * unit, 2);
            if (value == 0) {
                if (unit == 0) return KOVO_INVALID_PARAMETER;
                record->name_units = unit;
                return KOVO_OK;
            }
            record->name[unit] = value;
        }
    }
    return KOVO_INVALID_PARAMETER; /* no terminating zero within the name's room */
}

static KovoClassKeyValue* find_value(KovoModel* model, const KovoRecord* record) {
    for (uint32_t i = 0; i < KOVO_CLASS_KEY_VALUES; ++i) {
        KovoClassKeyValue* v = &model->class_key[i];
        if (v->units != record->name_units) continue;
        uint32_t unit = 0;
        while (unit < v->units && fold_unit(v->name[unit]) == fold_unit(record->name[unit])) ++unit;
        if (unit == v->units) return v;
    }
    return NULL;
}

/* Function 0x978: operation 1 reads, 2 writes; the key selector 3 is the mouse class key. */
static uint32_t serve_class_key(KovoModel* model, const uint8_t* block, uint32_t process,
                                KovoRecord* record, uint8_t* output, uint32_t* returned) {
    uint32_t operation = read_le(block, 4);
    uint32_t selector = read_le(block + 4, 4);
    uint32_t value = read_le(block + 16, 4);
    if ((operation != 1 && operation != 2) || selector != 3) return KOVO_INVALID_PARAMETER;
    uint32_t status = read_name(model, process, read_le(block + 12, 4), record);
    if (status != KOVO_OK) return status;
    KovoClassKeyValue* stored = find_value(model, record);
    if (operation == 1) {
        if (!stored) return KOVO_NOT_FOUND;
        write_le(output, stored->value, 4);
        *returned = 4;
        return KOVO_OK;
    }
    for (uint32_t i = 0; !stored && i < KOVO_CLASS_KEY_VALUES; ++i) {
        if (model->class_key[i].units == 0) stored = &model->class_key[i];
    }
    if (!stored) return KOVO_NO_MEMORY;
    stored->units = record->name_units;
    for (uint32_t unit = 0; unit < record->name_units; ++unit) stored->name[unit] = record->name[unit];
    stored->value = value;
    return KOVO_OK;
}

/* ---- Keyed values ------------------------------------------------------------------------- */

static KovoKeyedValue* find_keyed(KovoModel* model, uint32_t setter, uint32_t key) {
    for (uint32_t i = 0; i < KOVO_KEYED_VALUES; ++i) {
        KovoKeyedValue* v = &model->keyed[i];
        if (v->function == setter && v->key == key) return v;
    }
    return NULL;
}

static uint32_t keep_keyed(KovoModel* model, const KovoFunction* f, const uint8_t* block) {
    uint32_t key = read_le(block + f->offset, f->length);
    KovoKeyedValue* v = find_keyed(model, f->function, key);
    if (!v) v = find_keyed(model, 0, 0);
    if (!v) return KOVO_NO_MEMORY;
    v->function = f->function;
    v->key = key;
    v->value = read_le(block + f->offset + f->length, f->length);
    return KOVO_OK;
}

/* ---- Serving a request -------------------------------------------------------------------- */

static uint32_t serve(KovoModel* model, const KovoFunction* f, const uint8_t* block,
                      uint32_t size, uint32_t process, KovoRecord* record, uint8_t* output,
                      uint32_t output_length, uint32_t* returned) {
    uint32_t reply = f->output;
    if (f->flags & (kCallerSize | kShortReply)) reply = min_u32(output_length, f->output);
    else if (output_length < f->output) return KOVO_INVALID_PARAMETER;

    switch (f->action) {
        case kCommand:
            return KOVO_OK;
        case kKeep:
        case kKeepVariable: {
            uint32_t at = block_of(f->function);
            copy_bytes(model->blocks + at, block, size);
            if (f->action == kKeepVariable) model->variable_length = size;
            return KOVO_OK;
        }
        case kMonitor:
            copy_bytes(model->blocks + block_of(f->function), block, size);
            fill_bytes(output, 0, reply);
            write_le(output, 1, reply);
            break;
        case kRecall:
            fill_bytes(output, 0, reply);
            copy_bytes(output, model->blocks + block_of(f->source) + f->offset,
                       min_u32(reply, f->length));
            break;
        case kRecallVariable:
            reply = min_u32(reply, model->variable_length);
            copy_bytes(output, model->blocks + block_of(f->source), reply);
            break;
        case kKeySet:
            return keep_keyed(model, f, block);
        case kKeyGet: {
            const KovoKeyedValue* v =
                find_keyed(model, f->source, read_le(block + f->offset, f->length));
            write_le(output, v ? v->value : f->start, reply);
            break;
        }
        case kAnswer: {
            const KovoAnswer* answer = &kAnswers[f->source];
            fill_bytes(output, 0, reply);
            copy_bytes(output, answer->bytes, min_u32(reply, answer->length));
            break;
        }
        case kEcho:
            copy_bytes(output, block, reply);
            break;
        case kClassKey:
            return serve_class_key(model, block, process, record, output, returned);
        case kFindText:
            /* first value, second value, then the text and its zero */
            if (size < 9 || block[size - 1] != 0) return KOVO_INVALID_PARAMETER;
            write_le(output, block[8] ? read_le(block, 4) : 0, 4);
            break;
        case kReadMemory: {
            uint32_t address = read_le(block, 4);
            for (uint32_t i = 0; i < reply; ++i) output[i] = (uint8_t)(address + i);
            break;
        }
        default:
            return KOVO_INVALID_FUNCTION;
    }
    *returned = reply;
    return KOVO_OK;
}

/* Checks the framing and the block of a request to one of the library's functions and
 * serves it. */
static uint32_t serve_request(KovoModel* model, const KovoRequest* request, KovoRecord* record,
                              uint8_t* output, uint32_t output_length, uint32_t* returned) {
    const KovoFunction* f = find_function((request->code >> 2) & 0xFFFu);
    if (!f || KOVO_CONTROL_CODE(f->function) != request->code) return KOVO_INVALID_FUNCTION;
    uint32_t length = request->input_length;
    const uint8_t* framed = model->staging;
    if (length == 1 || (length >= 2 && (framed[0] || framed[1]))) return KOVO_INVALID_PARAMETER;
    uint32_t size = length >= 2 ? length - 2 : 0;
    if ((f->flags & kAnyInput) ? size > f->input : size != f->input) return KOVO_INVALID_PARAMETER;
    if ((f->flags & kSizeWord) && read_le(framed + 2, 2) != size) return KOVO_INVALID_PARAMETER;
    return serve(model, f, framed + 2, size, request->process, record, output, output_length,
                 returned);
}

/* The next scripted answer, if any: gives 1 and the status when it took the request. */
static int take_script(KovoModel* model, uint8_t* output, uint32_t output_length,
                       uint32_t* returned, uint32_t* status) {
    if (model->script_count == 0) return 0;
    KovoScriptAnswer* next = &model->script[0];
    *status = next->status;
    if (next->status == KOVO_OK) {
        *returned = min_u32(next->reply_length, output_length);
        copy_bytes(output, next->reply, *returned);
    }
    if (next->status == KOVO_OK || --next->times == 0) {
        for (uint32_t i = 1; i < model->script_count; ++i) model->script[i - 1] = model->script[i];
        --model->script_count;
    }
    return 1;
}

static KovoRecord* start_record(KovoModel* model, const KovoRequest* request) {
    if (model->log_count == KOVO_LOG_CAPACITY) {
        ++model->log_lost;
        return NULL;
    }
    KovoRecord* record = &model->log[model->log_count++];
    record->device = request->device;
    record->code = request->code;
    record->process = request->process;
    record->status = KOVO_OK;
    record->input_length = request->input_length;
    record->output_length = request->output_length;
    record->name_units = 0;
    copy_bytes(record->input, request->input, min_u32(request->input_length, KOVO_MAX_INPUT));
    return record;
}

/* Writes whole log records into a READ_LOG reply and drops them from the log. */
static uint32_t read_log(KovoModel* model, uint8_t* output, uint32_t output_length,
                         uint32_t* returned) {
    if (output_length < sizeof(KovoLogHeader)) return KOVO_INVALID_PARAMETER;
    uint32_t at = sizeof(KovoLogHeader);
    uint32_t taken = 0;
    while (taken < model->log_count) {
        const KovoRecord* record = &model->log[taken];
        uint32_t input = min_u32(record->input_length, KOVO_MAX_INPUT);
        uint32_t size = sizeof(KovoLogEntry) + pad4(input) + pad4(record->name_units * 2);
        if (output_length - at < size) break;
        uint8_t* entry = output + at;
        const uint32_t words[] = {size,
                                  record->device,
                                  record->code,
                                  record->process,
                                  record->status,
                                  record->input_length,
                                  record->output_length,
                                  record->name_units};
        fill_bytes(entry, 0, size);
        for (uint32_t i = 0; i < sizeof words / sizeof words[0]; ++i) write_le(entry + 4 * i, words[i], 4);
        copy_bytes(entry + sizeof(KovoLogEntry), record->input, input);
        uint8_t* name = entry + sizeof(KovoLogEntry) + pad4(input);
        for (uint32_t unit = 0; unit < record->name_units; ++unit) write_le(name + 2 * unit, record->name[unit], 2);
        at += size;
        ++taken;
    }
    write_le(output, taken, 4);
    write_le(output + 4, model->log_lost, 4);
    for (uint32_t i = taken; i < model->log_count; ++i) model->log[i - taken] = model->log[i];
    model->log_count -= taken;
    if (model->log_count == 0) model->log_lost = 0;
    *returned = at;
    return KOVO_OK;
}

static uint32_t serve_private(KovoModel* model, uint32_t length, uint8_t* output,
                              uint32_t output_length, uint32_t* returned) {
    if (length < sizeof(KovoPrivateBlock)) return KOVO_INVALID_PARAMETER;
    const uint8_t* block = model->staging;
    uint32_t first = read_le(block + 4, 4);
    uint32_t second = read_le(block + 8, 4);
    switch (read_le(block, 4)) {
        case KOVO_PRIVATE_RESET:
            kovo_model_reset(model);
            return KOVO_OK;
        case KOVO_PRIVATE_READ_LOG:
            return read_log(model, output, output_length, returned);
        case KOVO_PRIVATE_FAIL:
            return kovo_model_fail(model, first, second);
        case KOVO_PRIVATE_REPLY:
            if (first > length - sizeof(KovoPrivateBlock)) return KOVO_INVALID_PARAMETER;
            return kovo_model_reply(model, block + sizeof(KovoPrivateBlock), first);
        case KOVO_PRIVATE_DROP_LINK:
        case KOVO_PRIVATE_RESTORE_LINK:
            if (first >= KOVO_DEVICES) return KOVO_INVALID_PARAMETER;
            if (model->host.set_link) {
                model->host.set_link(model->host.context, first,
                                     read_le(block, 4) == KOVO_PRIVATE_RESTORE_LINK);
            }
            return KOVO_OK;
        default:
            return KOVO_INVALID_PARAMETER;
    }
}

uint32_t kovo_model_control(KovoModel* model, const KovoRequest* request, uint32_t* returned) {
    uint32_t length = request->input_length;
    uint8_t* output = request->output;
    uint32_t output_length = output ? request->output_length : 0;
    *returned = 0;
    if (length && !request->input) return KOVO_INVALID_PARAMETER;

    /* The input is taken first: with METHOD_BUFFERED the reply is written over it. */
    if (request->code == KOVO_PRIVATE_CODE) {
        if (length > KOVO_STAGING) return KOVO_INVALID_PARAMETER;
        copy_bytes(model->staging, request->input, length);
        return serve_private(model, length, output, output_length, returned);
    }
    KovoRecord* record = start_record(model, request);
    uint32_t status = KOVO_INVALID_PARAMETER;
    if (length <= KOVO_STAGING) {
        copy_bytes(model->staging, request->input, length);
        if (!take_script(model, output, output_length, returned, &status)) {
            status = serve_request(model, request, record ? record : &model->spare, output,
                                   output_length, returned);
        }
    }
    if (status != KOVO_OK) *returned = 0;
    if (record) record->status = status;
    return status;
}

/* ---- Start values and scripting ----------------------------------------------------------- */

void kovo_model_reset(KovoModel* model) {
    fill_bytes(model->blocks, 0, sizeof model->blocks);
    for (uint32_t i = 0; i < sizeof kStartValues / sizeof kStartValues[0]; ++i) {
        const KovoStartValue* start = &kStartValues[i];
        write_le(model->blocks + block_of(start->function), start->value, start->width);
    }
    model->variable_length = 0;
    fill_bytes((uint8_t*)model->keyed, 0, sizeof model->keyed);
    fill_bytes((uint8_t*)model->class_key, 0, sizeof model->class_key);
    model->script_count = 0;
    kovo_model_clear_log(model);
    for (uint32_t device = 0; model->host.set_link && device < KOVO_DEVICES; ++device) {
        model->host.set_link(model->host.context, device, 1);
    }
}

uint32_t kovo_model_init(KovoModel* model, const KovoHost* host) {
    uint32_t end = 0;
    for (uint32_t i = 0; i < KOVO_FUNCTIONS; ++i) {
        if (keeps_block(&kFunctions[i])) end += kFunctions[i].input;
    }
    if (end > KOVO_BLOCK_STORE) return KOVO_NO_MEMORY;
    model->host = *host;
    kovo_model_reset(model);
    return KOVO_OK;
}

uint32_t kovo_model_fail(KovoModel* model, uint32_t status, uint32_t times) {
    if (status == KOVO_OK) return KOVO_INVALID_PARAMETER;
    if (times == 0) return KOVO_OK;
    if (model->script_count == KOVO_SCRIPT_ANSWERS) return KOVO_NO_MEMORY;
    KovoScriptAnswer* answer = &model->script[model->script_count++];
    answer->status = status;
    answer->times = times;
    answer->reply_length = 0;
    return KOVO_OK;
}

uint32_t kovo_model_reply(KovoModel* model, const uint8_t* bytes, uint32_t length) {
    if (length > KOVO_SCRIPT_REPLY) return KOVO_INVALID_PARAMETER;
    if (model->script_count == KOVO_SCRIPT_ANSWERS) return KOVO_NO_MEMORY;
    KovoScriptAnswer* answer = &model->script[model->script_count++];
    answer->status = KOVO_OK;
    answer->times = 1;
    answer->reply_length = length;
    copy_bytes(answer->reply, bytes, length);
    return KOVO_OK;
}

void kovo_model_clear_log(KovoModel* model) {
    model->log_count = 0;
    model->log_lost = 0;
}
