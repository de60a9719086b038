/*
 * Turns a test's scripting steps into private control requests to the simulated filter driver and
 * decodes the log it returns. All of them pass through command(), which opens the control handle
 * on first use and keeps it in handle_, so the first command has to run before a link is dropped.
 * A request is a KovoPrivateBlock with optional bytes behind it. Only requests() asks for a reply,
 * which it walks entry by entry. A failed open or command is recorded as a test failure at once,
 * and requests() then returns an empty list.
 */
#include "driver_client.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tacto_wine {

DriverClient& Driver() {
    static DriverClient driver;
    return driver;
}

DWORD DriverClient::command(DWORD command, DWORD first, DWORD second, const Bytes& data,
                            std::vector<BYTE>* reply) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        handle_ = CreateFileA("\\\\.\\Pdfiltr", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            ADD_FAILURE() << "the simulated filter driver is not installed: " << GetLastError();
            return GetLastError();
        }
    }
    Bytes input(sizeof(KovoPrivateBlock));
    const KovoPrivateBlock block{command, first, second};
    std::memcpy(input.data(), &block, sizeof block);
    input.insert(input.end(), data.begin(), data.end());
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(handle_, KOVO_PRIVATE_CODE, input.data(), DWORD(input.size()),
                              reply ? reply->data() : nullptr, reply ? DWORD(reply->size()) : 0,
                              &returned, nullptr);
    DWORD error = ok ? DWORD(ERROR_SUCCESS) : GetLastError();
    EXPECT_EQ(error, DWORD(ERROR_SUCCESS)) << "private command " << command;
    // The caller's size is the capacity; afterwards it is the number of bytes returned, or 0 on
    // failure. The loop in requests() relies on this for its end.
    if (reply) reply->resize(ok ? returned : 0);
    return error;
}

void DriverClient::reset() { command(KOVO_PRIVATE_RESET); }

void DriverClient::fail(DWORD error, DWORD times) { command(KOVO_PRIVATE_FAIL, error, times); }

void DriverClient::reply(const Bytes& bytes) {
    command(KOVO_PRIVATE_REPLY, DWORD(bytes.size()), 0, bytes);
}

void DriverClient::drop_link(DWORD device) { command(KOVO_PRIVATE_DROP_LINK, device); }

void DriverClient::restore_link(DWORD device) { command(KOVO_PRIVATE_RESTORE_LINK, device); }

std::vector<DriverRecord> DriverClient::requests() {
    std::vector<DriverRecord> records;
    // The whole log fits: at most KOVO_LOG_CAPACITY records of at most 2400 bytes each.
    std::vector<BYTE> log(sizeof(KovoLogHeader) + KOVO_LOG_CAPACITY * 2400);
    if (command(KOVO_PRIVATE_READ_LOG, 0, 0, {}, &log) != ERROR_SUCCESS) return records;
    KovoLogHeader header;
    std::memcpy(&header, log.data(), sizeof header);
    EXPECT_EQ(header.lost, 0u) << "the driver's log was full";
    size_t at = sizeof header;
    for (DWORD i = 0; i < header.records && at + sizeof(KovoLogEntry) <= log.size(); ++i) {
        KovoLogEntry entry;
        std::memcpy(&entry, log.data() + at, sizeof entry);
        DriverRecord r;
        r.device = entry.device;
        r.code = entry.code;
        r.process = entry.process;
        r.status = entry.status;
        r.output_size = entry.output_length;
        const BYTE* input = log.data() + at + sizeof entry;
        // The logged length can exceed the bytes stored, which stop at KOVO_MAX_INPUT.
        const DWORD kept =
            entry.input_length < KOVO_MAX_INPUT ? entry.input_length : KOVO_MAX_INPUT;
        r.input.assign(input, input + kept);
        // The name starts at the next multiple of 4: 18 input bytes put it at offset 20, while 16
        // need no padding.
        const BYTE* name = input + ((kept + 3) & ~3u);
        for (DWORD unit = 0; unit < entry.name_units; ++unit) {
            // Low byte first: 41 00 becomes 0x0041.
            r.name.push_back(char16_t(name[2 * unit] | (name[2 * unit + 1] << 8)));
        }
        records.push_back(std::move(r));
        // Advances by the size the driver wrote, so the next entry is found without adding up the
        // parts.
        at += entry.size;
    }
    return records;
}

}  // namespace tacto_wine
