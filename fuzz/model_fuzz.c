/* libFuzzer target over the driver model: a run of device-control requests of any control code,
 * method, input and output, scripted replies and failures through the private function among
 * them (recordings played too), against one model started fresh for each input.
 *
 * The input is a list of requests, each:
 *   byte     what: bits 0-1 the code (0: a library function, its 12-bit number in the next two
 *            bytes; 1: the private code; 2: any code, the next four bytes; 3: a library function
 *            as 0, with the transfer method of bits 2-3), bit 4 a null input, bit 5 a null
 *            output, bit 6 input and output in separate buffers (else one buffer, as with
 *            METHOD_BUFFERED), bit 7 the second device
 *   u16      input length
 *   u24      output length, at most kMaxOutput
 *   bytes    the input, as much of it as the data holds; the rest zeros
 * The caller's memory that the model reads (class-key value names) is the whole input, at
 * kCallerBase, then zeros to the end of its last 4 KiB page; any other address cannot be read.
 *
 * Besides what AddressSanitizer and UBSan catch, each request must report no more bytes than
 * the output holds, none on failure, and leave the buffer it shares with the input alone past
 * the output length. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "driver/model.h"

enum {
    kMaxOutput = 0x40000, /* above the largest reply, the 196624-byte diagnostics block */
    kCallerBase = 0x10000,
};

typedef struct Caller {
    const uint8_t* memory;
    size_t size;
} Caller;

static uint32_t read_caller(void* context, uint32_t process, uint32_t address, void* into,
                            uint32_t size) {
    const Caller* caller = context;
    (void)process;
    size_t pages = (caller->size + 4095u) & ~(size_t)4095u;
    if (address < kCallerBase) return KOVO_NO_ACCESS;
    size_t at = address - kCallerBase;
    if (at > pages || size > pages - at) return KOVO_NO_ACCESS;
    size_t given = at < caller->size ? caller->size - at : 0;
    if (given > size) given = size;
    memcpy(into, caller->memory + at, given);
    memset((uint8_t*)into + given, 0, size - given);
    return KOVO_OK;
}

/* The model names only its two devices. */
static void set_link(void* context, uint32_t device, int present) {
    (void)context;
    (void)present;
    if (device >= KOVO_DEVICES) __builtin_trap();
}

/* A clock that runs on by 37 ms at each look, so that a recording played plays on. */
static uint32_t clock_ticks;
static uint32_t milliseconds(void* context) {
    (void)context;
    return clock_ticks += 37;
}

/* Takes `width` little-endian bytes; 0 for those past the end. */
static uint32_t take(const uint8_t** data, size_t* size, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && *size != 0; ++i) {
        value |= (uint32_t)(*data)[0] << (8 * i);
        ++*data;
        --*size;
    }
    return value;
}

static void serve_one(KovoModel* model, uint32_t device, uint32_t code, int separate,
                      const uint8_t* input, uint32_t input_length, int null_input,
                      uint32_t output_length, int null_output) {
    uint32_t shared_length = input_length > output_length ? input_length : output_length;
    uint8_t* shared = separate ? NULL : malloc(shared_length ? shared_length : 1);
    uint8_t* in = separate ? malloc(input_length ? input_length : 1) : shared;
    uint8_t* out = separate ? malloc(output_length ? output_length : 1) : shared;
    memcpy(in, input, input_length);

    KovoRequest request = {
        .device = device,
        .code = code,
        .process = 4,
        .input = null_input ? NULL : in,
        .input_length = input_length,
        .output = null_output ? NULL : out,
        .output_length = output_length,
    };
    uint32_t returned = 0xFFFFFFFFu;
    uint32_t status = kovo_model_control(model, &request, &returned);
    if (returned > (null_output ? 0 : output_length)) __builtin_trap();
    if (status != KOVO_OK && returned != 0) __builtin_trap();
    /* What lies past the output in a shared buffer is the caller's input, not the reply. */
    if (!separate && !null_output && output_length < input_length &&
        memcmp(shared + output_length, input + output_length, input_length - output_length)) {
        __builtin_trap();
    }
    if (separate) {
        free(in);
        free(out);
    } else {
        free(shared);
    }
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static KovoModel model; /* about 1.2 MiB: not on the stack */
    Caller caller = {data, size};
    KovoHost host = {&caller, read_caller, set_link, milliseconds};
    clock_ticks = 0;
    if (kovo_model_init(&model, &host) != KOVO_OK) __builtin_trap();

    while (size > 0) {
        uint32_t what = take(&data, &size, 1);
        uint32_t code;
        switch (what & 3u) {
            case 0:
                code = KOVO_CONTROL_CODE(take(&data, &size, 2));
                break;
            case 1:
                code = KOVO_PRIVATE_CODE;
                break;
            case 2:
                code = take(&data, &size, 4);
                break;
            default:
                code = KOVO_CONTROL_CODE(take(&data, &size, 2)) | ((what >> 2) & 3u);
                break;
        }
        uint32_t input_length = take(&data, &size, 2);
        uint32_t output_length = take(&data, &size, 3) % (kMaxOutput + 1);
        /* The input as given, then zeros up to its length. */
        uint8_t* input = malloc(input_length ? input_length : 1);
        size_t given = input_length < size ? input_length : size;
        memcpy(input, data, given);
        memset(input + given, 0, input_length - given);
        data += given;
        size -= given;
        serve_one(&model, (what >> 7) & 1u, code, (what >> 6) & 1u, input, input_length,
                  (what >> 4) & 1u, output_length, (what >> 5) & 1u);
        free(input);
    }
    if (model.log_count > KOVO_LOG_CAPACITY || model.script_count > KOVO_SCRIPT_ANSWERS)
        __builtin_trap();
    return 0;
}
