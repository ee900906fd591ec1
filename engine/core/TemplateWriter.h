#pragma once
// Writes live object trees back to the content format (the level baker, tools): the same
// JSON that templates and scenes are read from, so a written tree reads back into an equal
// tree. Nested templates are written out in full (the copy, not the link).
//
// The output is stable: members in a fixed order (name, id, active, layer, transform,
// components, children; a component's type and id, then its fields in declaration order),
// ids only on referenced objects and components, numbered from 1 in tree order (an object,
// then its components, then its children), and fields equal to their code defaults left out
// (as are an active flag of true, layer 0 and an identity transform). Rewriting what was read
// from a written file gives identical bytes. A reference to something outside the written
// tree cannot be expressed in the file: it is written as null, with a warning.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentJson.h"

namespace engine {

class SceneObject;

class TemplateWriter {
public:
    // A template document for the tree under root.
    static Json ToJson(SceneObject& root);
    // A scene document `{ "roots": [...] }`; the roots share one id space.
    static Json SceneToJson(const std::vector<SceneObject*>& roots);
    // The document as text: two-space indentation and a final newline.
    static std::string ToText(const Json& document);
    // Writes ToText(ToJson(root)) to file (folders are created); false with `error` set.
    static bool WriteFile(SceneObject& root, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
