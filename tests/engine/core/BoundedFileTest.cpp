/*
 * Checks ReadBoundedFile, which fills a string or a byte vector with a whole file if it fits a
 * bound, and otherwise reports why not. Table rows become files in a temporary folder and are read
 * through both forms, which must agree. In the failures tried here the container comes back empty,
 * never partly filled.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/BoundedFile.h"
#include "tests/support/TestEngine.h"

using engine::BoundedFileRead;
using engine::ReadBoundedFile;
using Status = BoundedFileRead::Status;
namespace fs = std::filesystem;

namespace {

TEST(BoundedFileTest, ReadsWhatFitsTheBoundAndRefusesTheRest) {
    const fs::path dir = testing_support::MakeTempDir("bounded-file");
    struct Case {
        const char* name;
        std::string bytes;  // written to the file; a name of "folder" makes a folder instead
        std::uintmax_t bound;
        Status expected;
        std::uintmax_t size;  // the size reported
    };
    // The length is given because the embedded zero would otherwise end the string after "a".
    const std::string binary("a\0b\r\n\x1a\xff", 7);
    // The bound is inclusive: four bytes fit a bound of 4 and five do not. A file that is too
    // large still reports its real size, an unreadable one reports 0.
    const Case cases[] = {
        {"empty", "", 4, Status::Read, 0},
        {"under", "abc", 4, Status::Read, 3},
        {"at the bound", "abcd", 4, Status::Read, 4},
        {"binary", binary, 7, Status::Read, 7},
        {"one over", "abcde", 4, Status::TooLarge, 5},
        {"nothing allowed", "a", 0, Status::TooLarge, 1},
        {"missing", "", 4, Status::Unreadable, 0},
        {"folder", "", 4, Status::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        if (std::string(c.name) == "folder")
            fs::create_directory(file);
        else if (std::string(c.name) != "missing")
            std::ofstream(file, std::ios::binary) << c.bytes;

        // Both start filled, so the checks also prove that old contents are replaced or cleared
        // and not appended to.
        std::string text = "left over";
        std::vector<uint8_t> bytes{1, 2, 3};
        const BoundedFileRead asText = ReadBoundedFile(file, c.bound, text);
        const BoundedFileRead asBytes = ReadBoundedFile(file, c.bound, bytes);
        EXPECT_EQ(asText.status, c.expected);
        EXPECT_EQ(asBytes.status, c.expected);
        EXPECT_EQ(asText.size, c.size);
        const std::string kept = c.expected == Status::Read ? c.bytes : "";
        EXPECT_EQ(text, kept);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kept);
    }
}

// Files whose size the system reports as 0 but which hold text (as under /proc) stand in for
// a file that grew between being measured and being read.
TEST(BoundedFileTest, AFileLargerThanItsMeasuredSizeIsReadOnlyUpToTheBound) {
    const fs::path file = "/proc/self/status";
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::file_size(file, ec) != 0 || ec)
        GTEST_SKIP() << "no file here reports less than it holds";

    std::string text;
    // The measured size is 0, yet the text arrives, so reading must not stop at the measured size.
    const BoundedFileRead whole = ReadBoundedFile(file, 1u << 20, text);
    EXPECT_EQ(whole.status, Status::Read);
    EXPECT_NE(text.find("Name:"), std::string::npos) << text;

    const BoundedFileRead cut = ReadBoundedFile(file, 8, text);
    // The measured 0 fits the bound of 8, so the excess shows only during reading: the status is
    // Grew, not TooLarge.
    EXPECT_EQ(cut.status, Status::Grew);
    EXPECT_TRUE(text.empty());
}

}  // namespace
