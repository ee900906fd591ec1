#pragma once
// Draws an object's declared fields as editable widgets while its Fields() visits them, so
// an edit lands in the field itself and the game sees it from the next frame on: switches,
// numbers, text, vectors, colours and rotations (as angles) are editable; references and
// assets are shown by name, and a reference can be followed to the object it points at.

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace debugoverlay {

class PanelItems;

class FieldEditor final : public engine::FieldVisitor {
public:
    // `keyPrefix` names the fields for PanelItems ("field:<prefix>.<name>"). The component's
    // own "enabled" field is left out when `skipEnabled`: the caller shows it with a switch
    // that runs the enable and disable hooks.
    FieldEditor(PanelItems& items, std::string keyPrefix, bool skipEnabled);

    // The object a reference's "go to" button asked for, or an empty handle.
    engine::ObjectHandle FollowRequest() const { return follow_; }

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int32_t& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, double& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, engine::Vector2& v) override;
    void Visit(std::string_view name, engine::Vector3& v) override;
    void Visit(std::string_view name, engine::Color& v) override;
    void Visit(std::string_view name, engine::Quaternion& v) override;
    void Visit(std::string_view name, engine::RefField v) override;
    void Visit(std::string_view name, engine::AssetField v) override;
    int BeginList(std::string_view name, int count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

private:
    // The label of a field: its name, or "[i]" for the next element of the open list.
    std::string Label(std::string_view name);
    // Names the widget just drawn for PanelItems.
    void Note(const std::string& label);
    bool SkipEnabled(std::string_view name);

    PanelItems& items_;
    std::vector<std::string> path_;  // prefix, then the open lists and records
    std::vector<int> listIndex_;     // next element of each open list (-1: a record)
    bool skipEnabled_;
    engine::ObjectHandle follow_{};
};

}  // namespace debugoverlay
