// libFuzzer target for level files: the text is read as a level template and, when it reads,
// checked as the level baker and the game's start check do (maze graph, routes, camera fit).
// Whatever the input, neither step may crash, hang or exhaust memory.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "src/maze/LevelCheck.h"
#include "tests/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& e = fuzz_support::Engine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Json doc;
    std::string error;
    if (!engine::ParseContentJson(text, doc, error)) return 0;
    auto level = engine::Template::FromJson(doc, "LevelPrefabs/level fuzz.json", error);
    if (!level) {
        if (error.empty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    // The check only reads the tree, so it runs on the prototype itself.
    std::vector<std::string> problems = ropemaze::LevelCheck::Run(level->Root());
    (void)problems;
    level.reset();
    e.Step(0);
    return 0;
}
