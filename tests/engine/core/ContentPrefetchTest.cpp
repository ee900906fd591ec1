// Documents read ahead on workers must read exactly as the files do: the same document, the
// same error for a broken file, and the file itself once the prefetch has ended.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/ContentPrefetch.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Json;

TEST(ContentPrefetchTest, ReadsAheadAsTheFilesReadAndLetsGoWhenItEnds) {
    testing_support::TempResources res;
    res.Write("a.json", R"({ "name": "a", "list": [1, 2, 3] })");
    res.Write("broken.json", R"({ "name": )");
    res.Write("huge.json", "[1e999]");
    res.Write("other.json", R"({ "name": "other" })");
    const auto file = [&](const char* name) { return res.Root() / name; };
    {
        engine::ContentPrefetch ahead(
            {file("a.json"), file("broken.json"), file("huge.json"), file("missing.json")});
        for (const char* name :
             {"a.json", "broken.json", "huge.json", "missing.json", "other.json", "a.json"}) {
            Json read, direct;
            std::string readError, directError;
            const bool ok = engine::ReadJsonFile(file(name), read, readError);
            EXPECT_EQ(ok, engine::ReadJsonFileNow(file(name), direct, directError)) << name;
            EXPECT_EQ(read, direct) << name;
            EXPECT_EQ(readError, directError) << name;
        }
        // Read ahead before the change: taken already, so the file is read again.
        res.Write("a.json", R"({ "name": "changed" })");
        Json again;
        std::string error;
        ASSERT_TRUE(engine::ReadJsonFile(file("a.json"), again, error));
        EXPECT_EQ(again["name"], "changed");
    }
    res.Write("other.json", R"({ "name": "after" })");
    Json after;
    std::string error;
    ASSERT_TRUE(engine::ReadJsonFile(file("other.json"), after, error));
    EXPECT_EQ(after["name"], "after");
}

}  // namespace
