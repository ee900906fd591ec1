/*
 * Walks a JSON value in step with an object's Fields(), which calls back here for its fields.
 * frames_ is the stack of open containers, the top object first; a visit takes its value from the
 * innermost one through Take, checks its form and then assigns, so absent fields stay as they
 * were. Take also records what it read: consumed names let CheckUnknown find leftovers, and
 * lastLabel_ ends the path in error messages. A Begin call that opens a frame needs its matching
 * End call, or later fields would be looked up in the wrong container.
 */
#include "engine/core/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// An index attaches without a dot: "items" with "[2]" gives "items[2]", and adding "name" gives
// "items[2].name".
std::string Join(const std::string& path, const std::string& label) {
    if (label.empty()) return path;
    if (label.front() == '[' || path.empty()) return path + label;
    return path + "." + label;
}

// Largest magnitude a content float may have: far beyond any world, screen or time value the
// game uses, and small enough that sums and products of such values stay finite.
constexpr double kMaxFloatMagnitude = 1e6;

bool FloatInRange(const Json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= kMaxFloatMagnitude;
}

// The caller must have checked that two hex digits stand at `at`. "80" is 128, giving 128 / 255,
// about 0.502.
float HexByte(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& fields, std::string where, RefResolver refs,
                                 std::initializer_list<std::string_view> reserved)
    : where_(std::move(where)), refs_(std::move(refs)) {
    if (!fields.is_object())
        throw ContentError(where_ + ": expected an object of fields, got " + JsonKind(fields));
    // The frame keeps a pointer to `fields` and views of the reserved names, so both must outlive
    // the reader. Its label is empty because the top object adds nothing to a path.
    frames_.push_back({&fields, "", 0, {}, {reserved.begin(), reserved.end()}});
}

const Json* JsonFieldReader::Take(std::string_view name) {
    Frame& f = frames_.back();
    // In an array the name is ignored and elements come in order; past the end the result is null,
    // as for an absent member.
    if (f.value->is_array()) {
        if (f.next >= f.value->size()) return nullptr;
        lastLabel_ = "[" + std::to_string(f.next) + "]";
        return &(*f.value)[f.next++];
    }
    auto it = f.value->find(name);
    if (it == f.value->end()) return nullptr;
    lastLabel_ = std::string(name);
    // Marked even if the value later proves bad; CheckUnknown only asks whether some field claimed
    // the member.
    f.consumed.emplace_back(name);
    return &*it;
}

std::string JsonFieldReader::PathOf(std::string_view label) const {
    std::string path;
    // Starts at 1 to skip the unlabelled top object. With frames "items" and "[2]" open, the label
    // "speed" gives "items[2].speed".
    for (size_t i = 1; i < frames_.size(); ++i) path = Join(path, frames_[i].label);
    return Join(path, std::string(label));
}

// The name goes unused because inside a list the useful label is the index, which only Take knows.
// So Fail has to be called before another Take replaces lastLabel_.
void JsonFieldReader::Fail(std::string_view, const std::string& what) const {
    throw ContentError(where_ + ": field '" + PathOf(lastLabel_) + "': " + what);
}

double JsonFieldReader::Number(const Json& j, std::string_view name) const {
    if (!j.is_number()) Fail(name, "expected a number, got " + JsonKind(j));
    return j.get<double>();
}

float JsonFieldReader::Float(const Json& j, std::string_view name) const {
    double d = Number(j, name);
    if (!FloatInRange(j))
        Fail(name, "the number " + j.dump() + " is out of range (at most 1e6 either way)");
    return static_cast<float>(d);
}

void JsonFieldReader::CheckUnknown(const Frame& f) const {
    for (auto it = f.value->begin(); it != f.value->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(f.consumed.begin(), f.consumed.end(), key) != f.consumed.end()) continue;
        if (std::find(f.reserved.begin(), f.reserved.end(), key) != f.reserved.end()) continue;
        // PathOf("") is the path of the innermost open frame, so the frame being checked must
        // still be on top of the stack.
        throw ContentError(where_ + ": unknown field '" + Join(PathOf(""), key) + "'");
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_boolean()) Fail(name, "expected true or false, got " + JsonKind(*j));
    v = j->get<bool>();
}

void JsonFieldReader::Visit(std::string_view name, int32_t& v) {
    const Json* j = Take(name);
    if (!j) return;
    double d = Number(*j, name);
    // A double holds every 32-bit integer exactly, so 3.0 passes as 3 and 2.5 fails. The range is
    // tested before the cast, which is undefined for values that do not fit.
    if (d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        Fail(name, "expected a 32-bit integer, got " + j->dump());
    v = static_cast<int32_t>(d);
}

void JsonFieldReader::Visit(std::string_view name, float& v) {
    if (const Json* j = Take(name)) v = Float(*j, name);
}

void JsonFieldReader::Visit(std::string_view name, double& v) {
    // Any JSON number fits a double (the parser refuses those that do not).
    if (const Json* j = Take(name)) v = Number(*j, name);
}

void JsonFieldReader::Visit(std::string_view name, std::string& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_string()) Fail(name, "expected a string, got " + JsonKind(*j));
    v = j->get<std::string>();
}

void JsonFieldReader::Visit(std::string_view name, Vector2& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (!j->is_array() || j->size() != 2) Fail(name, "expected [x, y], got " + j->dump());
    // Both numbers are converted before the assignment, so a bad y does not leave a half-changed
    // vector.
    v = {Float((*j)[0], name), Float((*j)[1], name)};
}

Vector3 JsonFieldReader::ReadVector3(const Json& j, const std::string& field,
                                     const std::string& where) {
    auto bad = [&] {
        throw ContentError(where + ": field '" + field + "': expected [x, y, z], got " + j.dump());
    };
    if (!j.is_array() || j.size() < 2 || j.size() > 3) bad();
    for (const auto& e : j) {
        if (!e.is_number()) bad();
        if (!FloatInRange(e))
            throw ContentError(where + ": field '" + field + "': the number " + e.dump() +
                               " is out of range (at most 1e6 either way)");
    }
    // Two numbers are enough, with z taken as 0: [4, 5] gives (4, 5, 0).
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

Quaternion JsonFieldReader::ReadRotation(const Json& j, const std::string& field,
                                         const std::string& where) {
    auto bad = [&] {
        throw ContentError(
            where + ": field '" + field +
            "': expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + j.dump());
    };
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) bad();
    for (const auto& e : j)
        if (!FloatInRange(e)) bad();
    // The element count alone picks the meaning: three numbers are Euler degrees, four are a
    // quaternion, which is normalized so that content need not be exactly unit length.
    if (j.size() == 3)
        return Quaternion::Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return Quaternion(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>())
        .Normalized();
}

void JsonFieldReader::Visit(std::string_view name, Vector3& v) {
    if (const Json* j = Take(name)) v = ReadVector3(*j, PathOf(lastLabel_), where_);
}

void JsonFieldReader::Visit(std::string_view name, Color& v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        // Length and digits are both checked here, so std::stoi in HexByte cannot throw. "#FF8000"
        // gives r 1, g about 0.502, b 0 and, with no alpha digits, a 1.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        v = {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
        return;
    }
    if (!j->is_array() || j->size() < 3 || j->size() > 4)
        Fail(name, "expected a colour [r, g, b, a], got " + j->dump());
    // Starting from ones makes a three-number colour opaque. Channels are held only to the general
    // float range, so values above 1 pass.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j->size(); ++i) c[i] = Float((*j)[i], name);
    v = {c[0], c[1], c[2], c[3]};
}

void JsonFieldReader::Visit(std::string_view name, Quaternion& v) {
    if (const Json* j = Take(name)) v = ReadRotation(*j, PathOf(lastLabel_), where_);
}

void JsonFieldReader::Visit(std::string_view name, RefField v) {
    const Json* j = Take(name);
    if (!j) return;
    // Null clears the reference and is handled before the resolver check, so it is accepted even
    // where references are not allowed.
    if (j->is_null()) {
        v.handle = {};
        return;
    }
    // Exactly one member is required, so { "ref": 5, "x": 1 } is rejected rather than having its
    // extra member ignored.
    auto id = j->is_object() && j->size() == 1 ? j->find("ref") : j->end();
    if (id == j->end() || !id->is_number_integer())
        Fail(name, "expected { \"ref\": id } or null, got " + j->dump());
    if (!refs_) Fail(name, "references to objects are not allowed here");
    Object* target = refs_(id->get<int64_t>());
    if (!target) Fail(name, "dangling reference: no object or component has id " + id->dump());
    if (!v.accepts(target)) {
        // A reference to an object stands for its first component of the field's type.
        auto* obj = dynamic_cast<SceneObject*>(target);
        Object* found = nullptr;
        // If the target is not a SceneObject, obj is null, the loop does not run and the type
        // error below is raised. Otherwise the lowest component index that fits wins.
        for (size_t i = 0; obj && !found && i < obj->ComponentCount(); ++i)
            if (v.accepts(&obj->ComponentAt(i))) found = &obj->ComponentAt(i);
        if (!found) Fail(name, "id " + id->dump() + " names something of another type");
        target = found;
    }
    v.handle = target->Handle();
}

void JsonFieldReader::Visit(std::string_view name, AssetField v) {
    const Json* j = Take(name);
    if (!j) return;
    if (j->is_null() || (j->is_string() && j->get<std::string>().empty())) {
        v.path.clear();
        v.asset.Hold(nullptr);
        return;
    }
    if (!j->is_string()) Fail(name, "expected an asset path or null, got " + JsonKind(*j));
    v.path = j->get<std::string>();
    v.asset.Hold(v.load(v.path));
    // A missing asset leaves the field empty but keeps the path, so the content still says
    // what it wanted; the load goes on.
    if (!v.asset.Raw())
        Log::Error(where_ + ": field '" + PathOf(lastLabel_) +
                   "': no asset of the field's type at \"" + v.path + "\"");
}

// Returns -1 for an absent list and 0 for an empty one, so the caller can tell "keep" from
// "clear". No frame is pushed for -1, so EndList may follow only a result of 0 or more.
int JsonFieldReader::BeginList(std::string_view name, int) {
    const Json* j = Take(name);
    if (!j) return -1;
    if (!j->is_array()) Fail(name, "expected a list, got " + JsonKind(*j));
    frames_.push_back({j, lastLabel_, 0, {}, {}});
    return static_cast<int>(j->size());
}

void JsonFieldReader::EndList() {
    frames_.pop_back();
}

// False means absent and pushes no frame, so EndRecord may follow only true.
bool JsonFieldReader::BeginRecord(std::string_view name) {
    const Json* j = Take(name);
    if (!j) return false;
    if (!j->is_object()) Fail(name, "expected a record (an object), got " + JsonKind(*j));
    frames_.push_back({j, lastLabel_, 0, {}, {}});
    return true;
}

void JsonFieldReader::EndRecord() {
    // Checked before the pop, since the error path is built from the frames still open.
    if (!ignoreUnknown_) CheckUnknown(frames_.back());
    frames_.pop_back();
}

}  // namespace engine
