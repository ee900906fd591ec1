// libFuzzer target for the content documents the engine reads: the first byte picks a
// template, a scene or a configuration asset, the rest is the file's text. Whatever the
// input, reading must not crash, hang or exhaust memory, and a refused document must say
// why.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/ContentFile.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::Engine& e = fuzz_support::Engine();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::Json doc;
    std::string error;
    bool read = false;
    if (engine::ParseContentJson(text, doc, error)) {
        switch (data[0] % 3) {
            case 0:
                read = engine::Template::FromJson(doc, "fuzz.json", error) != nullptr;
                break;
            case 1:
                read = engine::ParseSceneDocument(doc, "fuzz.json", error) != nullptr;
                break;
            default:
                read = engine::ReadJsonAsset(doc, "fuzz.json", error) != nullptr;
                break;
        }
    }
    if (!read && error.empty()) {
        std::fprintf(stderr, "refused without a reason\n");
        std::abort();
    }
    e.Step(0);  // removes anything a reader made and dropped
    return 0;
}
