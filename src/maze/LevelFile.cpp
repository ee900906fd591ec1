/*
 * Turns a built level tree into JSON text. ToText rounds the live tree first, so the caller's
 * objects are changed too, then has it serialised, swaps the full record of each maze cell for a
 * short one made by CellNode, and prints the result through Format. The rounding has to come
 * before serialising, because the numbers in the text are taken from the tree. Emit does the
 * printing recursively and asks Inline at each non-empty container whether it fits on one line.
 */
#include "src/maze/LevelFile.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateWriter.h"
#include "src/maze/CellScript.h"

namespace ropemaze {

using engine::Json;

namespace {

// With a step of 1e-4, 0.49999 becomes 4999.9 steps, rounds to 5000 and comes back as 0.5.
float Snap(float v, float step) {
    float r = std::round(v / step) * step;
    return r == 0 ? 0.0f : r;  // no "-0"
}

// Positions to 1/10000 and rotations to 1e-6: the frame turned by (-90, 90, 90) and back
// leaves float noise that would otherwise make every number long.
void SnapTree(engine::SceneObject& o) {
    engine::Transform& t = o.GetTransform();
    engine::Vector3 p = t.LocalPosition();
    t.SetLocalPosition({Snap(p.x, 1e-4f), Snap(p.y, 1e-4f), Snap(p.z, 1e-4f)});
    engine::Quaternion q = t.LocalRotation();
    engine::Quaternion s{Snap(q.x, 1e-6f), Snap(q.y, 1e-6f), Snap(q.z, 1e-6f), Snap(q.w, 1e-6f)};
    // A quaternion and its negation are the same turn, so the first non-zero of w, x, y, z is made
    // positive: (0.5, -0.5, 0.5, -0.5) is stored as (-0.5, 0.5, -0.5, 0.5). Without this, equal
    // rotations could give different text.
    if (s.w < 0 || (s.w == 0 && (s.x < 0 || (s.x == 0 && (s.y < 0 || (s.y == 0 && s.z < 0))))))
        s = {-s.x, -s.y, -s.z, -s.w};  // one sign for one rotation
    t.SetLocalRotation(s);
    for (size_t i = 0; i < o.ChildCount(); ++i) SnapTree(o.Child(i));
}

// The cell's node as a copy of the cell template, opened walls overridden.
Json CellNode(const engine::SceneObject& cell, const Json& written) {
    Json node = Json::object();
    node["template"] = LevelFile::kCellTemplate;
    node["name"] = cell.Name();
    // Of the full record only the transform is carried over; any other difference from the
    // template, apart from the name and inactive walls, is left out of the file.
    if (auto t = written.find("transform"); t != written.end()) node["transform"] = *t;
    Json walls = Json::object();
    if (const auto* script = cell.GetComponent<CellScript>()) {
        const engine::Ref<engine::SceneObject>* all[] = {&script->wallL, &script->wallR,
                                                         &script->wallU, &script->wallD};
        // Overrides are keyed by the wall object's name, so a cell's walls need distinct names.
        // Unset walls and active ones add nothing.
        for (const auto* w : all)
            if (*w && !(*w)->ActiveSelf()) walls[(*w)->Name()] = Json{{"active", false}};
    }
    if (!walls.empty()) node["overrides"] = Json{{"children", walls}};
    return node;
}

// An array fits when it holds at most eight plain values; an object fits with up to two members
// whose values are plain or fit themselves, such as a record holding one [1, 2, 3].
bool Inline(const Json& j) {
    if (j.is_array()) {
        for (const auto& e : j)
            if (e.is_structured()) return false;
        return j.size() <= 8;
    }
    if (j.is_object()) {
        if (j.size() > 2) return false;
        for (const auto& [k, v] : j.items())
            if (v.is_structured() && !Inline(v)) return false;
        return true;
    }
    return true;
}

// The caller has already written the padding before the value, so only the members and the closing
// bracket are indented here.
void Emit(const Json& j, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (!j.is_structured()) {
        out += j.dump();
    } else if (j.empty()) {
        out += j.is_array() ? "[]" : "{}";
    } else if (Inline(j)) {
        // [1, 2, 3] and { "ref": 7 } on one line.
        bool first = true;
        out += j.is_array() ? "[" : "{ ";
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            // Going through Json gives the key its quotes and escapes.
            if (j.is_object()) out += Json(it.key()).dump() + ": ";
            Emit(*it, indent + 1, out);
        }
        out += j.is_array() ? "]" : " }";
    } else {
        out += j.is_array() ? "[\n" : "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            if (j.is_object()) out += Json(it.key()).dump() + ": ";
            Emit(*it, indent + 1, out);
        }
        out += "\n" + pad + (j.is_array() ? "]" : "}");
    }
}

}  // namespace

void LevelFile::Snap(engine::SceneObject& root) {
    SnapTree(root);
}

std::string LevelFile::Format(const Json& document) {
    std::string out;
    Emit(document, 0, out);
    out += "\n";
    return out;
}

std::string LevelFile::ToText(engine::SceneObject& root) {
    SnapTree(root);
    Json doc = engine::TemplateWriter::ToJson(root);
    // root → "Maze Parent" → "Maze" → cells, as the maze generator builds it.
    if (root.ChildCount() > 0 && root.Child(0).ChildCount() > 0) {
        const engine::SceneObject& maze = root.Child(0).Child(0);
        Json* cells = nullptr;
        if (doc.contains("children") && doc["children"][0].contains("children"))
            cells = &doc["children"][0]["children"][0]["children"];
        // Cells and records are paired by index, so the swap happens only when both counts agree;
        // otherwise the records stay written out in full.
        if (cells && cells->is_array() && cells->size() == maze.ChildCount())
            for (size_t i = 0; i < maze.ChildCount(); ++i)
                (*cells)[i] = CellNode(maze.Child(i), (*cells)[i]);
    }
    return Format(doc);
}

}  // namespace ropemaze
