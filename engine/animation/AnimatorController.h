#pragma once
// The states, parameters and transitions of an animation state machine, loaded from the
// resource catalogue as a configuration asset (`{ "type": "AnimatorController", ... }`; the
// format is described in docs/ARCHITECTURE.md, "Animation and figures").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    std::string type = "bool";  // "bool", "int", "float" or "trigger"
    float defaultValue = 0;     // bools and triggers: non-zero is set

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("type", type);
        v("default", defaultValue);
    }
};

struct AnimatorState {
    std::string name;
    std::string figureAnimation;  // played on the figure when entered; empty plays nothing
    bool loop = true;
    float speed = 1;
    float length = 0;  // seconds of one pass; 0 takes the figure animation's duration (or 1)

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("figureAnimation", figureAnimation);
        v("loop", loop);
        v("speed", speed);
        v("length", length);
    }
};

struct AnimatorCondition {
    std::string parameter;
    // "true", "false" (bools, triggers), "greater", "less", "equals", "notEquals" (numbers)
    std::string mode = "true";
    float threshold = 0;

    void Fields(FieldVisitor& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from;  // empty or "*": from any state (never into the state it is in)
    std::string to;
    float exitTime = -1;  // >= 0: only once the state's normalised time reaches it
    float duration = 0;   // seconds of cross-fade on the figure
    std::vector<AnimatorCondition> conditions;  // all must hold

    void Fields(FieldVisitor& v) {
        v("from", from);
        v("to", to);
        v("exitTime", exitTime);
        v("duration", duration);
        v("conditions", conditions);
    }
};

class AnimatorController : public Asset {
    ENGINE_ASSET(AnimatorController)
public:
    void Fields(FieldVisitor& v) override {
        v("defaultState", defaultState);
        v("parameters", parameters);
        v("states", states);
        v("transitions", transitions);
    }

    std::string defaultState;  // empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Null when no state has that name hash.
    const AnimatorState* FindState(int32_t hash) const;
    const AnimatorState* DefaultState() const;
};

}  // namespace engine
