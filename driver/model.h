/* The Kovo filter driver's behaviour, in one freestanding C source shared by the two places
 * that stand in for the driver: the simulated platform of the host build (sim/kovo_filter.h)
 * and the kernel driver that Wine loads (driver/kernel.c). Each of them hands every
 * device-control request to kovo_model_control and turns its status into what the caller sees.
 *
 * The model keeps what it is told (a set followed by its get answers the value; class-key
 * settings by value name), answers the queries with fixed contents, records every request and
 * can be scripted by tests, directly or through the private control code. Statuses are the
 * Windows error codes that the caller finds as its last error; 0 is success. */
#ifndef TACTO_DRIVER_MODEL_H
#define TACTO_DRIVER_MODEL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Control codes: device type 0xD826, METHOD_BUFFERED, FILE_ANY_ACCESS. */
#define KOVO_DEVICE_TYPE 0xD826u
#define KOVO_CONTROL_CODE(function) \
    ((KOVO_DEVICE_TYPE << 16) | (((uint32_t)(function)&0xFFFu) << 2))

/* The devices: index 0 is \\.\Pdfiltr, index 1 \\.\Pdhfiltr. */
#define KOVO_PDFILTR 0u
#define KOVO_PDHFILTR 1u
#define KOVO_DEVICES 2u

/* Statuses, as the caller's last error. */
#define KOVO_OK 0u
#define KOVO_INVALID_FUNCTION 1u
#define KOVO_NOT_FOUND 2u
#define KOVO_NO_MEMORY 8u
#define KOVO_INVALID_PARAMETER 87u
#define KOVO_NO_ACCESS 998u
#define KOVO_BUS_RESET 1111u

/* The largest input the library sends: the 16-bit zero word and a block of 2050 bytes. */
#define KOVO_MAX_INPUT 2052u
/* Requests the log holds until it is read; later ones are answered and counted as lost. */
#define KOVO_LOG_CAPACITY 512u
/* The longest value name of a class-key request, in UTF-16 units with the terminating zero. */
#define KOVO_NAME_UNITS 128u
#define KOVO_CLASS_KEY_VALUES 64u
#define KOVO_KEYED_VALUES 32u
#define KOVO_SCRIPT_ANSWERS 4u
#define KOVO_SCRIPT_REPLY 2048u
#define KOVO_BLOCK_STORE 12288u
#define KOVO_STAGING 4096u

/* ---- The private control code --------------------------------------------------------------
 * Function 0xE00, outside the library's range, serves tests. Its input is a KovoPrivateBlock
 * without the library's 16-bit prefix; it is not recorded in the log.
 *   RESET         start values, log and script cleared, both links present
 *   READ_LOG      output: a KovoLogHeader, then whole records as fit, each a KovoLogEntry,
 *                 its input bytes and its UTF-16 name units, each part padded to 4 bytes; the
 *                 records read leave the log
 *   FAIL          the next `second` requests fail with status `first`
 *   REPLY         the next request succeeds with the `first` bytes that follow the block
 *   DROP_LINK     device `first` can no longer be opened (its path is gone)
 *   RESTORE_LINK  device `first` can be opened again
 *   PLAY_PART     the `second` bytes that follow the block are the part of a recording image
 *                 at offset `first`; offset 0 starts a new image, any other must follow on
 *   PLAY          plays the image of `first` bytes that the parts gave (kovo_model_play); the
 *                 parts are let go, played or not
 *   STOP_PLAYING  back to the model's own answers */
#define KOVO_PRIVATE_FUNCTION 0xE00u
#define KOVO_PRIVATE_CODE KOVO_CONTROL_CODE(KOVO_PRIVATE_FUNCTION)
#define KOVO_PRIVATE_RESET 1u
#define KOVO_PRIVATE_READ_LOG 2u
#define KOVO_PRIVATE_FAIL 3u
#define KOVO_PRIVATE_REPLY 4u
#define KOVO_PRIVATE_DROP_LINK 5u
#define KOVO_PRIVATE_RESTORE_LINK 6u
#define KOVO_PRIVATE_PLAY_PART 7u
#define KOVO_PRIVATE_PLAY 8u
#define KOVO_PRIVATE_STOP_PLAYING 9u

typedef struct KovoPrivateBlock {
    uint32_t command;
    uint32_t first;
    uint32_t second;
    /* REPLY: the reply bytes follow */
} KovoPrivateBlock;

typedef struct KovoLogHeader {
    uint32_t records; /* records in this reply */
    uint32_t lost;    /* requests not recorded because the log was full */
} KovoLogHeader;

typedef struct KovoLogEntry {
    uint32_t size; /* of the whole record, this header included */
    uint32_t device;
    uint32_t code;
    uint32_t process;
    uint32_t status;
    uint32_t input_length;  /* as received; at most KOVO_MAX_INPUT bytes of it follow */
    uint32_t output_length; /* as the caller gave it */
    uint32_t name_units;    /* the value name read from the caller's memory, without its zero */
} KovoLogEntry;

/* ---- The model ------------------------------------------------------------------------- */

/* What the place the model runs in provides. read_caller copies `size` bytes at `address` of
 * the calling process into `into` and gives KOVO_OK, or a status for memory it cannot read;
 * set_link makes a device path appear or disappear; milliseconds is a clock that runs on in
 * milliseconds (wrapping at 2^32), by which a recording is played (null: it stands at 0). */
typedef struct KovoHost {
    void* context;
    uint32_t (*read_caller)(void* context, uint32_t process, uint32_t address, void* into,
                            uint32_t size);
    void (*set_link)(void* context, uint32_t device, int present);
    uint32_t (*milliseconds)(void* context);
} KovoHost;

/* One device-control request. input and output may be the same buffer, as with
 * METHOD_BUFFERED: the model takes the input before it writes any output. */
typedef struct KovoRequest {
    uint32_t device;
    uint32_t code;
    uint32_t process;
    const uint8_t* input;
    uint32_t input_length;
    uint8_t* output;
    uint32_t output_length;
} KovoRequest;

typedef struct KovoRecord {
    uint32_t device;
    uint32_t code;
    uint32_t process;
    uint32_t status;
    uint32_t input_length;
    uint32_t output_length;
    uint32_t name_units;
    uint8_t input[KOVO_MAX_INPUT];
    uint16_t name[KOVO_NAME_UNITS];
} KovoRecord;

typedef struct KovoScriptAnswer {
    uint32_t status;
    uint32_t times;
    uint32_t reply_length;
    uint8_t reply[KOVO_SCRIPT_REPLY];
} KovoScriptAnswer;

typedef struct KovoClassKeyValue {
    uint32_t units; /* 0: free */
    uint16_t name[KOVO_NAME_UNITS];
    uint32_t value;
} KovoClassKeyValue;

typedef struct KovoKeyedValue {
    uint32_t function; /* the setter; 0: free */
    uint32_t key;
    uint32_t value;
} KovoKeyedValue;

/* ---- Recordings ------------------------------------------------------------------------------
 * A recorded device, played back: an image (made by the tool from a recording file) of the
 * answers of the queries that change nothing, each at its time since the start, and the
 * class-key values it starts with. While one is played, a query the model answers with its own
 * fixed contents answers instead the answer recorded for that function at the time since the
 * image was loaded: the last one at or before it (the first one before the first), looping over
 * the recording's duration when the image asks. Only a request that the model would answer
 * takes a recorded answer; a request it refuses is refused as without a recording, and every
 * request is logged as without one. Functions the image does not name answer as ever.
 *
 * The image, every word little-endian:
 *   header   magic "KREC", version 1, flags (KOVO_RECORDING_LOOP), duration in ms, the
 *            number of settings, the number of answers (u32 each)
 *   setting  value (u32), name units (u32, 1 to KOVO_NAME_UNITS - 1), the UTF-16 name without
 *            its zero, padded to 4 bytes; no name twice (without regard to case)
 *   answer   time in ms (u32, from the previous answer's on, at most the duration), function
 *            (u16, a query the model answers with fixed contents), reply length (u16, at most
 *            that query's reply; 0 for a failure), status (u32: KOVO_OK, or the error the
 *            query failed with, below 0x10000), the reply bytes padded to 4 bytes */
#define KOVO_RECORDING_MAGIC 0x4345524Bu /* "KREC" */
#define KOVO_RECORDING_VERSION 1u
#define KOVO_RECORDING_LOOP 1u
#define KOVO_RECORDING_HEADER_SIZE 24u
#define KOVO_RECORDING_IMAGE 65536u
#define KOVO_RECORDING_ANSWERS 4096u

/* The whole state; one instance per driver, initialised by kovo_model_init. */
typedef struct KovoModel {
    KovoHost host;
    uint8_t blocks[KOVO_BLOCK_STORE]; /* the last block of every setter */
    uint32_t variable_length;         /* of the raw acceleration block of the stick */
    KovoKeyedValue keyed[KOVO_KEYED_VALUES];
    KovoClassKeyValue class_key[KOVO_CLASS_KEY_VALUES];
    KovoScriptAnswer script[KOVO_SCRIPT_ANSWERS];
    uint32_t script_count;
    KovoRecord log[KOVO_LOG_CAPACITY];
    uint32_t log_count;
    uint32_t log_lost;
    KovoRecord spare; /* for the value name of a request that the full log does not keep */
    uint8_t staging[KOVO_STAGING];           /* the input of the request being served */
    uint8_t recording[KOVO_RECORDING_IMAGE]; /* the image played, checked whole */
    uint32_t recording_length;               /* 0: none is played */
    uint32_t recording_started;              /* the clock when it was loaded */
    uint8_t parts[KOVO_RECORDING_IMAGE];     /* an image arriving through the private code */
    uint32_t parts_length;
} KovoModel;

/* Start values, the host's services; gives KOVO_OK. */
uint32_t kovo_model_init(KovoModel* model, const KovoHost* host);
/* Back to the start values: settings, log and script cleared, both links present. */
void kovo_model_reset(KovoModel* model);
/* Serves one request: writes at most output_length bytes, sets *returned to their number and
 * gives the status. Never reads or writes outside the request's buffers. */
uint32_t kovo_model_control(KovoModel* model, const KovoRequest* request, uint32_t* returned);

/* Scripting: the next `times` requests fail with the status; the next request succeeds with
 * these reply bytes (cut to its output length). Give KOVO_OK, or KOVO_NO_MEMORY when the
 * script is full, KOVO_INVALID_PARAMETER for a reply longer than KOVO_SCRIPT_REPLY. */
uint32_t kovo_model_fail(KovoModel* model, uint32_t status, uint32_t times);
uint32_t kovo_model_reply(KovoModel* model, const uint8_t* bytes, uint32_t length);
/* The log: records oldest first; clearing also forgets the lost count. */
void kovo_model_clear_log(KovoModel* model);

/* Plays an image: checked whole first, KOVO_INVALID_PARAMETER and the model unchanged (what it
 * played before included) for one that the description above does not allow; else the
 * class-key values are the image's, and its clock starts now. */
uint32_t kovo_model_play(KovoModel* model, const uint8_t* image, uint32_t length);
/* The same image played on from a clock value that kovo_model_playing gave, the class-key
 * values left as they are: for a host that keeps the driver's state from one run to the next. */
uint32_t kovo_model_resume(KovoModel* model, const uint8_t* image, uint32_t length,
                           uint32_t started);
void kovo_model_stop_playing(KovoModel* model);
/* The image played and the clock value it started at, or NULL when none is played. */
const uint8_t* kovo_model_playing(const KovoModel* model, uint32_t* length, uint32_t* started);

/* ---- Settings kept between runs -----------------------------------------------------------
 * What the model has been told (the setters' blocks, keyed and class-key values), as an image of
 * KOVO_SETTINGS_IMAGE_SIZE bytes, for a host that keeps the driver's state from one run to the
 * next; the log, the script and the links are not part of it. Loading checks the whole image
 * first and gives KOVO_INVALID_PARAMETER, the model unchanged, for one the model could not have
 * saved. */
/* One keyed value in the image (function, key, value) and one class-key value (units, the
 * name's units, value). */
#define KOVO_KEYED_IMAGE_SIZE 12u
#define KOVO_CLASS_KEY_IMAGE_SIZE (8u + KOVO_NAME_UNITS * 2u)
#define KOVO_SETTINGS_IMAGE_SIZE                                         \
    (KOVO_BLOCK_STORE + 4u + KOVO_KEYED_VALUES * KOVO_KEYED_IMAGE_SIZE + \
     KOVO_CLASS_KEY_VALUES * KOVO_CLASS_KEY_IMAGE_SIZE)
void kovo_model_save_settings(const KovoModel* model, uint8_t* image);
uint32_t kovo_model_load_settings(KovoModel* model, const uint8_t* image, uint32_t length);

/* ---- What the model serves ----------------------------------------------------------------
 * The sizes the model holds each of the library's functions to, so that they can be set beside
 * the operation table: the block behind the 16-bit zero word (0: a request without input) and
 * the reply (0: none; an output buffer of any size is accepted and left as it is). */
/* Replies up to the caller's output length, at most `output` bytes; without this flag the reply
 * is `output` bytes, into a buffer of at least that size. */
#define KOVO_CALLER_SIZE 1u
/* Takes a block of 0 to `input` bytes rather than exactly `input`. */
#define KOVO_ANY_INPUT 2u
/* The u16 at offset 0 of the block must be the block's size. */
#define KOVO_SIZE_WORD 4u

/* Gives 1 and the block size, reply size and KOVO_* flags of `function` when the model serves
 * it as one of the library's functions, 0 when it does not (the private function among them). */
int kovo_model_describe(uint32_t function, uint32_t* input, uint32_t* output, uint32_t* flags);

#ifdef __cplusplus
}
#endif

#endif
