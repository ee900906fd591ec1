// libFuzzer target for reading save files. The first byte picks the layer: even feeds the
// rest as a whole file (GZip, then JSON), odd feeds it as the JSON text itself, so the
// fuzzer reaches the JSON reader without having to forge CRC-32 trailers. Whatever the
// input, reading must not crash, hang or exhaust memory, and a profile it accepts must
// write out and read back to the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/player/UserDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ropemaze::UserDataFile;
    if (size == 0) return 0;
    std::string error;
    std::optional<ropemaze::UserData> profile;
    if (data[0] % 2 == 0) {
        profile = UserDataFile::Decode(data + 1, size - 1, error);
    } else {
        profile = UserDataFile::FromJson(
            std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), error);
    }
    if (!profile) {
        if (error.empty()) {
            std::fprintf(stderr, "rejected without a reason\n");
            std::abort();
        }
        return 0;
    }
    std::string text = UserDataFile::ToJson(*profile);
    std::string again;
    std::optional<ropemaze::UserData> reread = UserDataFile::FromJson(text, again);
    if (!reread || UserDataFile::ToJson(*reread) != text) {
        std::fprintf(stderr, "written profile does not read back: %s\n", again.c_str());
        std::abort();
    }
    return 0;
}
