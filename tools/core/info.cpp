#include "info.h"

#include <cstddef>

#include "device.h"
#include "invoke.h"
#include "meaning.h"
#include "tacto.h"

namespace tacto_tool {
namespace {

using Fields = std::vector<InfoField>;

// Trailing zero words of a field that are named one by one; more are summed up.
constexpr size_t kZeroWordsShown = 4;

// Replies of u32 words whose meaning is the driver's: each word named by its place.
Fields Words(const std::vector<BYTE>& b) {
    return {{"words", Words32(b, 0, b.size()), "", 0, true}};
}

Fields Version(const std::vector<BYTE>& b) {
    const std::vector<DWORD> parts = Words32(b, 0, b.size());
    std::string dotted;
    for (DWORD part : parts) dotted += (dotted.empty() ? "" : ".") + std::to_string(part);
    return {{"version", parts, dotted}};
}

// The name is the first eight bytes up to a zero byte; without one, find returns npos and all
// eight are kept. The remaining words start at byte 8, hence the first word number 2. The reply
// must hold at least eight bytes.
Fields Identity(const std::vector<BYTE>& b) {
    std::string name(reinterpret_cast<const char*>(b.data()), 8);
    return {{"name", {}, name.substr(0, name.find('\0'))},
            {"words", Words32(b, 8, b.size()), "", 2, true}};
}

// The header names the capabilities block's size; the driver fills the rest.
Fields Capabilities(const std::vector<BYTE>& b) {
    // Size takes up word 0, so the words after it are numbered from 1.
    return {{"Size", Words32(b, 0, 4), ""},
            {"Capabilities", Words32(b, offsetof(TactoDevCapsBlock, Capabilities), b.size()), "", 1,
             true}};
}

Fields Count(const std::vector<BYTE>& b) { return {{"count", Words32(b, 0, 4), ""}}; }
Fields Status(const std::vector<BYTE>& b) { return {{"status", Words32(b, 0, 4), ""}}; }

}  // namespace

const std::vector<IdentityQuery>& IdentityQueries() {
    static const std::vector<IdentityQuery> queries = {
        {"driver version", "GetVersion", 16,
         [](BYTE* r, DWORD n) { return IOCTL_GetVersion(0, r, n); }, Version},
        {"device type", "GetDeviceType", 8,
         [](BYTE* r, DWORD n) { return IOCTL_GetDeviceType(0, r, n); }, Words},
        {"device type 2", "GetDeviceType2", 8,
         [](BYTE* r, DWORD n) { return IOCTL_GetDeviceType2(0, r, n); }, Words},
        {"device identity", "GetDeviceID", 16,
         [](BYTE* r, DWORD n) { return IOCTL_GetDeviceID(0, r, n); }, Identity},
        {"capabilities", "GetDevCaps", TACTO_DEVCAPS_SIZE,
         [](BYTE* r, DWORD) {
             auto caps = reinterpret_cast<TactoDevCapsBlock*>(r);
             caps->Size = TACTO_DEVCAPS_SIZE;
             return IOCTL_GetDevCaps(caps);
         },
         Capabilities},
        {"buttons", "GetButtonCount", 4,
         [](BYTE* r, DWORD) { return IOCTL_GetButtonCount(0, 0, reinterpret_cast<LPDWORD>(r)); },
         Count},
        {"device status", "GetDeviceStatus", 16,
         [](BYTE* r, DWORD n) { return IOCTL_GetDeviceStatus(0, r, n); }, Words},
        {"touchpad status", "GetTouchPadStatus", 4,
         [](BYTE* r, DWORD) { return IOCTL_GetTouchPadStatus(0, reinterpret_cast<LPDWORD>(r)); },
         Status},
        {"driver settings", "GetDrvSettings", 16,
         [](BYTE* r, DWORD n) { return IOCTL_GetDrvSettings(0, r, n); }, Words},
    };
    return queries;
}

InfoReport ReadInfo(const std::string& library, Backend* backend) {
    InfoReport report;
    bool any = false;
    DWORD last_error = ERROR_SUCCESS;
    // Each query into a reply buffer of its size: the reply by its fields, or why there is none.
    for (const auto& query : IdentityQueries()) {
        std::vector<BYTE> reply(query.size);
        if (backend) backend->TakeTrace();
        SetLastError(ERROR_SUCCESS);
        const DWORD result = query.send(reply.data(), DWORD(query.size));
        const DWORD error = GetLastError();
        if (result == TACTO_STATUS_SUCCESS) {
            any = true;
            report.items.push_back({query.label, query.fields(reply), "", true, {}});
        } else {
            last_error = error;
            report.items.push_back({query.label,
                                    {},
                                    "not available (" +
                                        std::string(WordsOf(ResultKind::Status).failure) +
                                        ", error " + std::to_string(error) + ")",
                                    true,
                                    {}});
        }
        if (backend) report.items.back().requests = backend->TakeTrace();
    }

    const DeviceState device = ReadDeviceState();
    report.items.push_back(
        {"store mode",
         {{"mode", {device.store_mode}, device.store_mode == 3 ? "3 (multi-user)" : ""}},
         "",
         false,
         {}});
    report.items.push_back({"device path", {{"path", {}, device.path}}, "", false, {}});
    report.items.push_back({"library", {{"library", {}, library}}, "", false, {}});
    if (!any) {
        report.problem = !device.loaded() ? DriverNotLoaded(device.open_error)
                                          : "the driver refused every query (error " +
                                                std::to_string(last_error) + ")";
    }
    return report;
}

// Words without a place are joined by spaces, as in "1 2"; the others are numbered from
// `first_word`.
std::string InfoFieldText(const InfoField& field) {
    if (!field.by_place) {
        std::string text;
        for (DWORD word : field.words) text += (text.empty() ? "" : " ") + std::to_string(word);
        return text;
    }
    // Trailing zeros are dropped from the count, but at least one word stays, so a field of zeros
    // still shows its first word.
    size_t shown = field.words.size();
    while (shown > 1 && field.words[shown - 1] == 0) --shown;
    // Up to four trailing zeros are put back and named singly. With `first_word` 1, the words 7,
    // 0, 0, 0, 0 are all listed, while 7 and five zeros give "word 1: 7, words 2 to 6: 0".
    if (field.words.size() - shown <= kZeroWordsShown) shown = field.words.size();
    std::string text;
    for (size_t w = 0; w < shown; ++w) {
        text += (w ? ", " : "") + std::string("word ") + std::to_string(field.first_word + w) +
                ": " + std::to_string(field.words[w]);
    }
    if (shown < field.words.size()) {
        text += ", words " + std::to_string(field.first_word + shown) + " to " +
                std::to_string(field.first_word + field.words.size() - 1) + ": 0";
    }
    return text;
}

std::string InfoItemText(const InfoItem& item) {
    std::string text = item.error;
    for (const auto& field : item.fields) {
        // A ready text wins over the numbers: a version shows its dotted form, and store mode 2,
        // which has no text, shows its number.
        const std::string value = field.text.empty() ? InfoFieldText(field) : field.text;
        // A name is needed only to tell several fields apart, and numbered words already carry
        // their own labels: a Size of 40 followed by one word 7 reads "Size 40, word 1: 7".
        const bool labelled = item.fields.size() > 1 && !field.by_place;
        text += (text.empty() ? "" : ", ") + (labelled ? field.name + " " : "") + value;
    }
    return text;
}

}  // namespace tacto_tool
