/*
 * Flattens an object's fields into a list of typed, named entries and plays them back into another
 * object. Both directions run the same Fields() function: Recorder appends an entry for each
 * visit, and Player consumes entries in that order, checking kind and name as it goes. Lists and
 * records are bracketed by an opening entry and an End, so nesting needs no tree. A tape can be
 * replayed into several targets, since replaying leaves the entries unchanged.
 */
#include "engine/core/FieldTape.h"

namespace engine {

// Reads the visited values and appends them to the tape; it assigns nothing to the fields it is
// handed.
class FieldTape::Recorder final : public FieldVisitor {
public:
    explicit Recorder(std::vector<Entry>& out) : out_(out) {}

    void Visit(std::string_view name, bool& v) override { Push(Kind::Bool, name).n = v; }
    void Visit(std::string_view name, int32_t& v) override { Push(Kind::Int, name).n = v; }
    void Visit(std::string_view name, float& v) override { Push(Kind::Float, name).f[0] = v; }
    void Visit(std::string_view name, double& v) override { Push(Kind::Double, name).d = v; }
    void Visit(std::string_view name, std::string& v) override {
        Push(Kind::String, name).text = v;
    }
    void Visit(std::string_view name, Vector2& v) override {
        Floats(Kind::Vec2, name, v.x, v.y, 0, 0);
    }
    void Visit(std::string_view name, Vector3& v) override {
        Floats(Kind::Vec3, name, v.x, v.y, v.z, 0);
    }
    void Visit(std::string_view name, Color& v) override {
        Floats(Kind::Col, name, v.r, v.g, v.b, v.a);
    }
    void Visit(std::string_view name, Quaternion& v) override {
        Floats(Kind::Quat, name, v.x, v.y, v.z, v.w);
    }
    // Packs the handle into one integer, index in the high 32 bits and generation in the low 32.
    // Index 3 with generation 7 is stored as 3 * 4294967296 + 7 = 12884901895.
    void Visit(std::string_view name, RefField v) override {
        Push(Kind::Ref, name).n =
            (static_cast<int64_t>(v.handle.index) << 32) | v.handle.generation;
    }
    // Stores the path together with the raw asset pointer, so replay can hand over the loaded
    // asset without calling load.
    void Visit(std::string_view name, AssetField v) override {
        Entry& e = Push(Kind::Asset, name);
        e.text = v.path;
        e.asset = v.asset.Raw();
    }
    // Returning the count unchanged keeps the source list at its size. A list of the ints 5 and 9
    // becomes four entries: List with n = 2, Int 5, Int 9, End; the elements have empty names.
    int BeginList(std::string_view name, int count) override {
        Push(Kind::List, name).n = count;
        return count;
    }
    void EndList() override { Push(Kind::End, {}); }
    bool BeginRecord(std::string_view name) override {
        Push(Kind::Record, name);
        return true;
    }
    void EndRecord() override { Push(Kind::End, {}); }

private:
    // The returned reference is good until the next Push, which may reallocate the vector. The
    // name is copied into the entry, so the tape does not depend on the caller's string.
    Entry& Push(Kind k, std::string_view name) {
        out_.emplace_back();
        out_.back().kind = k;
        out_.back().name = name;
        return out_.back();
    }
    void Floats(Kind k, std::string_view name, float a, float b, float c, float d) {
        Entry& e = Push(k, name);
        e.f[0] = a, e.f[1] = b, e.f[2] = c, e.f[3] = d;
    }
    std::vector<Entry>& out_;
};

// Writes recorded values into the visited fields. It holds the tape and the remap function by
// reference, so both must outlive it.
class FieldTape::Player final : public FieldVisitor {
public:
    Player(const std::vector<Entry>& in, const Remap& remap) : in_(in), remap_(remap) {}
    // Leftover entries count as failure too: a target that visits fewer fields than the source did
    // must not pass as a full copy.
    bool Ok() const { return ok_ && next_ == in_.size(); }

    void Visit(std::string_view name, bool& v) override {
        if (auto* e = Next(Kind::Bool, name)) v = e->n != 0;
    }
    void Visit(std::string_view name, int32_t& v) override {
        if (auto* e = Next(Kind::Int, name)) v = static_cast<int32_t>(e->n);
    }
    void Visit(std::string_view name, float& v) override {
        if (auto* e = Next(Kind::Float, name)) v = e->f[0];
    }
    void Visit(std::string_view name, double& v) override {
        if (auto* e = Next(Kind::Double, name)) v = e->d;
    }
    void Visit(std::string_view name, std::string& v) override {
        if (auto* e = Next(Kind::String, name)) v = e->text;
    }
    void Visit(std::string_view name, Vector2& v) override {
        if (auto* e = Next(Kind::Vec2, name)) v = {e->f[0], e->f[1]};
    }
    void Visit(std::string_view name, Vector3& v) override {
        if (auto* e = Next(Kind::Vec3, name)) v = {e->f[0], e->f[1], e->f[2]};
    }
    void Visit(std::string_view name, Color& v) override {
        if (auto* e = Next(Kind::Col, name)) v = {e->f[0], e->f[1], e->f[2], e->f[3]};
    }
    void Visit(std::string_view name, Quaternion& v) override {
        if (auto* e = Next(Kind::Quat, name)) v = {e->f[0], e->f[1], e->f[2], e->f[3]};
    }
    void Visit(std::string_view name, RefField v) override {
        auto* e = Next(Kind::Ref, name);
        if (!e) return;
        // The cast to unsigned comes before the shift, so an index with its top bit set is not
        // sign-extended on the way down.
        ObjectHandle h{static_cast<uint32_t>(static_cast<uint64_t>(e->n) >> 32),
                       static_cast<uint32_t>(e->n & 0xffffffffu)};
        // Generation 0 stands for an empty reference and stays empty without a call to remap_;
        // other handles become whatever remap_ returns.
        v.handle = h.generation ? remap_(h) : ObjectHandle{};
    }
    void Visit(std::string_view name, AssetField v) override {
        auto* e = Next(Kind::Asset, name);
        if (!e) return;
        v.path = e->text;
        v.asset.Hold(e->asset);
    }
    // Ignores the target's own count and returns the recorded one, to which the vector adapter
    // then resizes. On a mismatch, -1 leaves the list as it is.
    int BeginList(std::string_view name, int) override {
        auto* e = Next(Kind::List, name);
        return e ? static_cast<int>(e->n) : -1;
    }
    void EndList() override { Next(Kind::End, {}); }
    // False on a mismatch makes the visitor skip both the record's fields and EndRecord.
    bool BeginRecord(std::string_view name) override { return Next(Kind::Record, name) != nullptr; }
    void EndRecord() override { Next(Kind::End, {}); }

private:
    // The next entry if it has the expected kind and name; after a mismatch nothing more is
    // applied.
    const Entry* Next(Kind k, std::string_view name) {
        // Failure is sticky: once ok_ is false, later visits get null even if they would match.
        // With "speed" then "size" on the tape, a target that visits "speed" then "mass" receives
        // the speed, fails at "mass" and keeps its remaining fields.
        if (!ok_ || next_ >= in_.size() || in_[next_].kind != k || in_[next_].name != name) {
            ok_ = false;
            return nullptr;
        }
        return &in_[next_++];
    }
    const std::vector<Entry>& in_;
    const Remap& remap_;
    size_t next_ = 0;
    bool ok_ = true;
};

// Clears the tape first, so each recording replaces the one before. The function pointer carries
// the type-specific Fields() call, which keeps Recorder and Player out of the header.
void FieldTape::RecordFields(void* source, void (*fields)(void*, FieldVisitor&)) {
    entries_.clear();
    Recorder r(entries_);
    fields(source, r);
}

// A false result does not undo anything: fields visited before the mismatch already hold the
// recorded values, so a fallback has to set every field again.
bool FieldTape::ReplayFields(void* target, void (*fields)(void*, FieldVisitor&),
                             const Remap& remap) const {
    Player p(entries_, remap);
    fields(target, p);
    return p.Ok();
}

}  // namespace engine
