/*
 * Checks the limits on content: nesting depth, number of values, number range, file size, paths
 * and objects built from one file. The first tests hand text straight to ParseContentJson and
 * CheckContentJson, which must agree in verdict and wording. The fixture's tests go through
 * Resources::Load with real files, where a refusal shows as a null pointer and a log line. Inputs
 * are sized from ContentLimits where they can be, but the expected messages spell the numbers out,
 * so changing a limit means changing those strings too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

// Builds lists inside lists: Nested(3) gives [[[]]], three levels deep.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(ContentBoundsTest, ParsingRefusesWhatNoContentNeedsSayingWhere) {
    struct Case {
        std::string text;
        const char* expected;  // empty: accepted
    };
    // The first two rows sit on either side of the depth limit, so 64 levels pass and 65 fail. An
    // overflowing number is reported with the path to it, list positions counted from 0: in the
    // "l" row the number is the second item of y in the second item of l, hence l[1].y[1].
    const Case cases[] = {
        {Nested(ContentLimits::kMaxDepth), ""},
        {Nested(ContentLimits::kMaxDepth + 1), "nested more than 64 levels deep"},
        {R"({ "a": { "b": [1, 1e400] } })", "at a.b[1]: number overflow parsing '1e400'"},
        {R"({ "a": -1e999 })", "at a: number overflow"},
        {R"({ "l": [ { "x": 1 }, { "y": [0, 1e400] } ] })", "at l[1].y[1]: number overflow"},
        {R"({ "a": NaN })", "at a: parse error"},
        {R"({ "a": -0, "b": -0.0 })", ""},
    };
    for (const Case& c : cases) {
        // The deep rows are well over a hundred brackets long, so the trace shows just the start
        // of the text.
        SCOPED_TRACE(c.text.substr(0, 60));
        Json out;
        std::string error, checkError;
        const bool read = ParseContentJson(c.text, out, error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(read) << error;
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
        // Checking without building judges the text the same way, in the same words.
        EXPECT_EQ(CheckContentJson(c.text, checkError), read);
        EXPECT_EQ(checkError, error);
    }
}

TEST(ContentBoundsTest, ManyValuesAreRefusedBeforeTheyAreBuilt) {
    // The list starts with one 0 and the loop adds kMaxValues more, so it holds 1048577 numbers,
    // which is past the limit by its items alone.
    std::string list = "[0";
    for (size_t i = 0; i < ContentLimits::kMaxValues; ++i) list += ",0";
    Json out;
    std::string error, checkError;
    EXPECT_FALSE(ParseContentJson(list + "]", out, error));
    EXPECT_NE(error.find("more than 1048576 values"), std::string::npos) << error;
    EXPECT_FALSE(CheckContentJson(list + "]", checkError));
    EXPECT_EQ(checkError, error);
}

class ContentCatalogueBoundsTest : public testing_support::EngineTest {
protected:
    ContentCatalogueBoundsTest() { RegisterContentTestTypes(); }
    testing_support::TempResources res;
};

TEST_F(ContentCatalogueBoundsTest, NegativeZeroReadsAsZeroAndHugeFloatsAreRefused) {
    res.Write("Zero.json", R"({ "name": "Z", "transform": { "position": [-0, -0.0, 0] },
      "components": [ { "type": "Probe", "count": -0, "speed": -0.0 } ] })");
    const Template* t = Resources::Load<Template>("Zero");
    ASSERT_NE(t, nullptr);
    // Probe starts with count 3 and speed 1.5, so finding zeros shows that the values were read
    // from the file and not left at their defaults.
    EXPECT_EQ(t->Root().GetComponent<Probe>()->count, 0);
    EXPECT_EQ(t->Root().GetComponent<Probe>()->speed, 0.0f);

    // 1e39 fits a double, so the JSON itself parses; it is beyond a float's largest value of about
    // 3.4e38, so the refusal comes when the field is read.
    res.Write("Huge.json",
              R"({ "name": "H", "components": [ { "type": "Probe", "speed": 1e39 } ] })");
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>("Huge"), nullptr);
    EXPECT_TRUE(log.Contains("field 'speed': the number 1e+39 is out of range"))
        << log.Lines()[0].text;
}

TEST_F(ContentCatalogueBoundsTest, ARefusedFileIsLoggedOnceAndReadAgainOnlyWhenItChanges) {
    res.Write("Broken.json", R"({ "name": "B", "colour": 1 })");
    LogCapture log;
    for (int frame = 0; frame < 1000; ++frame)
        EXPECT_EQ(Resources::Load<Template>("Broken"), nullptr);
    // A thousand failed loads leave one line, so code that asks again in every frame doesn't flood
    // the log.
    EXPECT_EQ(log.Lines().size(), 1u);
    res.Write("Broken.json", R"({ "name": "Mended" })");
    const Template* t = Resources::Load<Template>("Broken");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Root().Name(), "Mended");
}

TEST_F(ContentCatalogueBoundsTest, FilesTooLargeAndPathsOutsideTheRootAreRefused) {
    // The padding alone is as long as the limit, so the JSON around it takes the file over.
    res.Write("Big.json", "{ \"name\": \"B\", \"pad\": \"" +
                              std::string(ContentLimits::kMaxFileBytes, ' ') + "\" }");
    // This file really exists beside the root, so refusing "../Outside" can't be put down to a
    // missing file.
    res.Write("../Outside.json", R"({ "name": "O" })");
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>("Big"), nullptr);
    EXPECT_TRUE(log.Contains("more than the 4194304 a content file may have"));
    for (const std::string& path :
         {std::string("../Outside"), std::string("/etc/passwd"), std::string(5000, 'a')})
        EXPECT_EQ(Resources::Load<Template>(path), nullptr) << path.substr(0, 20);
    // The file lies outside res.Root(), so the test removes it itself.
    std::filesystem::remove(res.Root() / "../Outside.json");
}

TEST_F(ContentCatalogueBoundsTest, ObjectsCopiedFromNestedTemplatesCount) {
    // 30 copies of a template of 2,000 objects: a short file that builds 60,000 objects.
    std::string big = R"({ "name": "Big", "children": [)";
    // The root and its 1999 children make 2000 objects; the conditional comma keeps the list free
    // of a leading one.
    for (int i = 0; i < 1999; ++i) big += std::string(i ? "," : "") + R"({ "name": "c" })";
    res.Write("Fx/Big.json", big + "] }");
    std::string many = R"({ "name": "Many", "children": [)";
    for (int i = 0; i < 30; ++i) many += std::string(i ? "," : "") + R"({ "template": "Fx/Big" })";
    res.Write("Many.json", many + "] }");
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>("Many"), nullptr);
    EXPECT_TRUE(log.Contains("more than 50000 objects in one file"));
}

}  // namespace
