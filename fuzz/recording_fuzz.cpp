// libFuzzer target over the reader of recordings (tacto play): any text is refused with the reason
// and its line, or taken whole.
//
// Beyond what AddressSanitizer and UBSan catch: a recording taken reads back as itself from the
// text the tool writes of it, and the image made of it is one that the driver model plays (a
// recording the core hands over is never refused by the driver).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver/model.h"
#include "recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tacto_tool::Recording recording;
    std::string error;
    if (!tacto_tool::ParseRecording(text, &recording, &error)) {
        if (error.compare(0, 5, "line ") != 0) std::abort();
        return 0;
    }
    const std::string written = tacto_tool::RecordingText(recording);
    tacto_tool::Recording again;
    if (!tacto_tool::ParseRecording(written, &again, &error)) std::abort();
    if (tacto_tool::RecordingText(again) != written) std::abort();
    std::vector<BYTE> image;
    if (tacto_tool::RecordingImage(recording, size % 2 == 1, &image, &error)) {
        static const auto model = std::make_unique<KovoModel>();
        const KovoHost host{nullptr, nullptr, nullptr, nullptr};
        if (kovo_model_init(model.get(), &host) != KOVO_OK) std::abort();
        if (kovo_model_play(model.get(), image.data(), uint32_t(image.size())) != KOVO_OK)
            std::abort();
    }
    return 0;
}
