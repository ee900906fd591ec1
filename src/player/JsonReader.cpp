/*
 * Turns JSON text into a document tree and then takes typed values out of it. ParseJson lets
 * nlohmann's event parser drive DomBuilder, which attaches each value to the innermost open
 * container. JsonFieldReader works on the finished tree: a lookup by name comes first, then a type
 * and range check, and only then is the output stored. Both halves report through a string owned
 * by the caller, and a false return from a callback or reader means stop.
 */
#include "src/player/JsonReader.h"

#include <cmath>
#include <cstdlib>

namespace ropemaze {

using nlohmann::json;

namespace {

// Builds the document from parser events, converting non-integer numbers from their own
// text to float32 so that a value written with 9 digits reads back bit for bit.
class DomBuilder {
public:
    explicit DomBuilder(std::string& error) : error_(error) {}

    bool null() { return Put(json(nullptr)); }
    bool boolean(bool v) { return Put(json(v)); }
    bool number_integer(json::number_integer_t v) { return Put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(json(v)); }
    // The parser's own double is ignored because rounding to double and then to float can differ
    // from rounding once. A value such as 1e39 fits a double, so it gets this far and strtof makes
    // it infinity. Widening the float again for storage is exact.
    bool number_float(json::number_float_t, const json::string_t& text) {
        float f = std::strtof(text.c_str(), nullptr);
        return Put(json(static_cast<double>(f)));
    }
    bool string(json::string_t& v) { return Put(json(std::move(v))); }
    bool binary(json::binary_t&) { return Fail("binary value"); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        return Fail("at byte " + std::to_string(position) + ": " + e.what());
    }

    json root;

private:
    bool Fail(const std::string& what) {
        // The first message wins, so text already in the caller's string would also be kept; pass
        // it in empty.
        if (error_.empty()) error_ = "invalid JSON " + what;
        return false;
    }
    // Places a value at the root, at the end of the open array or under the pending key, and
    // returns its address in the tree so that Open can push it.
    json* Insert(json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        json& slot = parent[key_];
        // A repeated key overwrites the earlier value: {"a":1,"a":2} reads as a = 2.
        slot = std::move(v);
        return &slot;
    }
    bool Put(json v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(json v) {
        // Checked before inserting: 64 containers may be open at once, and the 65th stops the
        // parse.
        if (stack_.size() >= static_cast<size_t>(kMaxJsonDepth)) return Fail("nested too deeply");
        stack_.push_back(Insert(std::move(v)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    std::string& error_;
    // The open containers, outermost first. The pointers stay valid while an array grows, because
    // only the innermost container gains elements and its earlier children are already closed and
    // popped.
    std::vector<json*> stack_;
    // One pending key is enough: Insert uses it for the value before a nested object's keys can
    // replace it.
    std::string key_;
};

// Folds ASCII letters only, whatever the locale; other bytes, UTF-8 included, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::optional<json> ParseJson(std::string_view text, std::string& error) {
    DomBuilder builder(error);
    // The parser is strict by default, so anything but whitespace after the document is an error
    // too.
    bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        if (error.empty()) error = "invalid JSON";
        return std::nullopt;
    }
    return std::move(builder.root);
}

const json* JsonFieldReader::Member(const json& j, std::string_view name) {
    auto exact = j.find(std::string(name));
    if (exact != j.end()) return &*exact;
    // Keys are visited in sorted order, so when several differ only by case the first in byte
    // order wins: "ITEMID" before "ItemId" for the name "itemid". `j` must be an object, as key()
    // throws on array elements.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (EqualsIgnoreCase(it.key(), name)) return &it.value();
    return nullptr;
}

// Replaces any earlier message, giving for example: "ItemId" is out of range. The constant false
// lets callers fail in one return statement.
bool JsonFieldReader::Fail(std::string_view name, std::string_view problem) {
    // Built by appending: GCC 12 at -O3 warns falsely about `"literal" + std::string`.
    error_.assign(1, '"').append(name).append("\" ").append(problem);
    return false;
}

bool JsonFieldReader::RequireObject(const json& v, std::string_view what) {
    if (v.is_object()) return true;
    error_ = std::string(what) + " is not a JSON object";
    return false;
}

bool JsonFieldReader::IntValue(const json& v, std::string_view what, int32_t& out) {
    // Tested first because nlohmann counts unsigned values as integers too. Read as signed,
    // 18446744073709551615 would turn into -1 and pass the range check; here even 3000000000 is
    // refused, being above 2147483647.
    if (v.is_number_unsigned()) {
        auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return Fail(what, "is out of range");
        out = static_cast<int32_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.get<json::number_integer_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return Fail(what, "is out of range");
        out = static_cast<int32_t>(i);
        return true;
    }
    // A number written with a point or exponent ends up here, even 1.0, since the parser stores it
    // as a float.
    return Fail(what, "is not an integer");
}

bool JsonFieldReader::Int(const json& j, std::string_view name, int32_t& out) {
    const json* m = Member(j, name);
    if (!m || m->is_null()) return true;
    return IntValue(*m, name, out);
}

bool JsonFieldReader::Bool(const json& j, std::string_view name, bool& out) {
    const json* m = Member(j, name);
    if (!m || m->is_null()) return true;
    if (!m->is_boolean()) return Fail(name, "is not true or false");
    out = m->get<bool>();
    return true;
}

bool JsonFieldReader::Float(const json& j, std::string_view name, float& out) {
    const json* m = Member(j, name);
    if (!m || m->is_null()) return true;
    if (m->is_number_float()) {
        out = static_cast<float>(m->get<double>());  // exact: the parser stored a float
        return true;
    }
    // Only integers are left at this point. Those above 2^24 may be rounded: 16777217 becomes
    // 16777216.
    if (m->is_number()) {
        // Integers far beyond float range saturate to infinity rather than overflow.
        double d = m->get<double>();
        constexpr float kInf = std::numeric_limits<float>::infinity();
        out = std::fabs(d) > std::numeric_limits<float>::max() ? (d > 0 ? kInf : -kInf)
                                                               : static_cast<float>(d);
        return true;
    }
    // JSON has no literals for non-finite numbers, so these are the exact, case-sensitive texts
    // that JsonWriter::Float writes.
    if (m->is_string()) {
        const auto& s = m->get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return Fail(name, "is not a number");
        return true;
    }
    return Fail(name, "is not a number");
}

bool JsonFieldReader::Date(const json& j, std::string_view name, DateTime& out) {
    const json* m = Member(j, name);
    if (!m || m->is_null()) return true;
    if (!m->is_string()) return Fail(name, "is not a date-time text");
    auto parsed = DateTime::ParseIso(m->get_ref<const std::string&>());
    if (!parsed) return Fail(name, "is not a valid date-time");
    out = *parsed;
    return true;
}

bool JsonFieldReader::OptionalString(const json& j, std::string_view name,
                                     std::optional<std::string>& out) {
    const json* m = Member(j, name);
    if (!m) return true;
    // Unlike the readers above, null is a value here: it clears `out`, while a missing member
    // leaves it alone.
    if (m->is_null()) {
        out.reset();
        return true;
    }
    if (!m->is_string()) return Fail(name, "is not a text");
    out = m->get<std::string>();
    return true;
}

}  // namespace ropemaze
