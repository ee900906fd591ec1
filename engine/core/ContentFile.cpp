#include "engine/core/ContentFile.h"

#include <vector>

#include "engine/core/BoundedFile.h"
#include "engine/core/ContentPrefetch.h"

namespace engine {

namespace {

// Reads the document from parser events, so the bounds are checked while the text is read
// (the library's own builder would first build any depth and size) and errors can say where
// in the document they are. Parser errors, a number too large for a double included, arrive
// here as events instead of exceptions. Without `build` only the bounds are checked: no value
// is made, which is what a check of many files wants.
class BoundedReader {
public:
    explicit BoundedReader(bool build) : build_(build) {}

    bool null() {
        return Put([] { return Json(nullptr); });
    }
    bool boolean(bool v) {
        return Put([v] { return Json(v); });
    }
    bool number_integer(Json::number_integer_t v) {
        return Put([v] { return Json(v); });
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return Put([v] { return Json(v); });
    }
    bool number_float(Json::number_float_t v, const Json::string_t&) {
        return Put([v] { return Json(v); });
    }
    bool string(Json::string_t& v) {
        return Put([&v] { return Json(std::move(v)); });
    }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(false); }
    bool key(Json::string_t& k) {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, ..." without the prefix.
        std::string what = e.what();
        if (size_t close = what.find("] "); what.starts_with("[json.") && close != what.npos)
            what.erase(0, close + 2);
        return Fail(what);
    }

    Json root;
    // Why the text was refused, with where in it; empty while it reads.
    const std::string& Why() const { return error_; }

private:
    struct Frame {
        Json* container;  // null when only checking
        bool array;
        size_t elements = 0;  // values begun in it so far
        std::string key;      // the member being read, in an object
    };

    // The place being read, as a field path: "fields.SFXList[3].Id".
    std::string Where() const {
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.array) {
                // The element being read: the last one while a child of it is open.
                size_t n = f.elements;
                if (i + 1 < frames_.size() && n > 0) --n;
                path += "[" + std::to_string(n) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty()) path += ".";
                path += f.key;
            }
        }
        return path;
    }
    bool Fail(const std::string& what) {
        if (error_.empty()) {
            std::string at = Where();
            error_ = at.empty() ? what : "at " + at + ": " + what;
        }
        return false;
    }
    // Counts one more value against the bound and, when building, places the one `make`
    // gives where the parser is; the placed value, or null when only checking or refused.
    template <class Make>
    Json* Insert(Make make, bool& ok) {
        if (++values_ > ContentLimits::kMaxValues) {
            ok = Fail("more than " + std::to_string(ContentLimits::kMaxValues) + " values");
            return nullptr;
        }
        ok = true;
        if (!frames_.empty()) ++frames_.back().elements;
        if (!build_) return nullptr;
        if (frames_.empty()) {
            root = make();
            return &root;
        }
        Frame& f = frames_.back();
        if (f.array) {
            f.container->push_back(make());
            return &f.container->back();
        }
        Json& slot = (*f.container)[f.key];
        slot = make();
        return &slot;
    }
    template <class Make>
    bool Put(Make make) {
        bool ok = false;
        Insert(make, ok);
        return ok;
    }
    bool Open(bool array) {
        if (frames_.size() >= static_cast<size_t>(ContentLimits::kMaxDepth))
            return Fail("nested more than " + std::to_string(ContentLimits::kMaxDepth) +
                        " levels deep");
        bool ok = false;
        Json* made = Insert([array] { return array ? Json::array() : Json::object(); }, ok);
        if (!ok) return false;
        frames_.push_back({made, array, 0, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    std::string error_;
    const bool build_;
    std::vector<Frame> frames_;
    size_t values_ = 0;
};

// Runs the parser over `text` into `reader`; false with `error` saying why.
bool ReadBounded(std::string_view text, BoundedReader& reader, std::string& error) {
    if (Json::sax_parse(text.begin(), text.end(), &reader)) return true;
    error = reader.Why().empty() ? "not valid JSON" : "not valid JSON: " + reader.Why();
    return false;
}

// The whole text of `file` within the size bound; false with `error` naming the file.
bool ReadContentText(const std::filesystem::path& file, std::string& text, std::string& error) {
    constexpr std::uintmax_t kMax = ContentLimits::kMaxFileBytes;
    const BoundedFileRead read = ReadBoundedFile(file, kMax, text);
    switch (read.status) {
        case BoundedFileRead::Status::Read:
            return true;
        case BoundedFileRead::Status::Unreadable:
            error = file.string() + ": cannot open the file";
            break;
        case BoundedFileRead::Status::TooLarge:
            error = file.string() + ": " + std::to_string(read.size) + " bytes, more than the " +
                    std::to_string(kMax) + " a content file may have";
            break;
        case BoundedFileRead::Status::Grew:
            error = file.string() + ": more than " + std::to_string(kMax) + " bytes";
            break;
    }
    return false;
}

}  // namespace

bool ParseContentJson(std::string_view text, Json& out, std::string& error) {
    BoundedReader reader(true);
    if (!ReadBounded(text, reader, error)) return false;
    out = std::move(reader.root);
    return true;
}

bool CheckContentJson(std::string_view text, std::string& error) {
    BoundedReader reader(false);
    return ReadBounded(text, reader, error);
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    if (ContentPrefetch::Take(file, out)) return true;
    return ReadJsonFileNow(file, out, error);
}

bool ReadJsonFileNow(const std::filesystem::path& file, Json& out, std::string& error) {
    std::string text, why;
    if (!ReadContentText(file, text, error)) return false;
    if (!ParseContentJson(text, out, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

bool CheckJsonFile(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (!ReadContentText(file, text, error)) return false;
    if (!CheckContentJson(text, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace engine
