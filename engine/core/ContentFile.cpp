#include "engine/core/ContentFile.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// Builds the document from parser events, so the bounds are checked while the text is read
// (the library's own builder would first build any depth and size) and errors can say where
// in the document they are. Parser errors, a number too large for a double included, arrive
// here as events instead of exceptions.
class BoundedBuilder {
public:
    explicit BoundedBuilder(std::string& error) : error_(error) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
    bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& k) {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, ..." without the prefix.
        std::string what = e.what();
        if (size_t close = what.find("] "); what.starts_with("[json.") && close != what.npos)
            what.erase(0, close + 2);
        return Fail(what);
    }

    Json root;

private:
    struct Frame {
        Json* container;
        std::string key;  // the member being read, in an object
    };

    // The place being read, as a field path: "fields.SFXList[3].Id".
    std::string Where() const {
        std::string path;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.container->is_array()) {
                // The element being read: the last one while a child of it is open.
                size_t n = f.container->size();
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
    Json* Insert(Json v) {
        if (++values_ > ContentLimits::kMaxValues) {
            Fail("more than " + std::to_string(ContentLimits::kMaxValues) + " values");
            return nullptr;
        }
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = frames_.back();
        if (f.container->is_array()) {
            f.container->push_back(std::move(v));
            return &f.container->back();
        }
        Json& slot = (*f.container)[f.key];
        slot = std::move(v);
        return &slot;
    }
    bool Put(Json v) { return Insert(std::move(v)) != nullptr; }
    bool Open(Json v) {
        if (frames_.size() >= static_cast<size_t>(ContentLimits::kMaxDepth))
            return Fail("nested more than " + std::to_string(ContentLimits::kMaxDepth) +
                        " levels deep");
        Json* made = Insert(std::move(v));
        if (!made) return false;
        frames_.push_back({made, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }

    std::string& error_;
    std::vector<Frame> frames_;
    size_t values_ = 0;
};

}  // namespace

bool ParseContentJson(std::string_view text, Json& out, std::string& error) {
    std::string why;
    BoundedBuilder builder(why);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        error = why.empty() ? "not valid JSON" : "not valid JSON: " + why;
        return false;
    }
    out = std::move(builder.root);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    if (size > ContentLimits::kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                std::to_string(ContentLimits::kMaxFileBytes) + " a content file may have";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > ContentLimits::kMaxFileBytes) {  // grew since its size was read
        error = file.string() + ": more than " + std::to_string(ContentLimits::kMaxFileBytes) +
                " bytes";
        return false;
    }
    std::string why;
    if (!ParseContentJson(text, out, why)) {
        error = file.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace engine
