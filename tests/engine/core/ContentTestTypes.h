/*
 * Supplies the component and asset types that the content tests load, copy and compare. Fields
 * shows a visitor the key and member of each value, so a single list serves both reading files and
 * copying objects. The member initialisers are also the defaults that tests expect where a file
 * leaves a field out, so changing one changes test results.
 */
#pragma once
// Components and assets with fields of every kind, for the content tests.

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace content_test {

using namespace engine;

enum class Kind : int32_t { A = 0, B = 1, C = 2 };

struct Reward {
    int32_t id = 0;
    std::string clip;
    void Fields(FieldVisitor& v) {
        v("id", id);
        v("clip", clip);
    }
};

class Probe : public Component {
    ENGINE_TYPE(Probe)
public:
    bool flag = false;
    int32_t count = 3;
    float speed = 1.5f;
    double weight = 0;
    std::string label = "probe";
    Vector2 size;
    Vector3 offset;
    Color tint;
    Quaternion turn;
    Kind kind = Kind::A;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    std::vector<int32_t> numbers;
    std::vector<Reward> rewards;
    Reward main;

    // What creation saw: copies must be complete before any creation runs.
    bool created = false;
    std::string peerLabelAtCreate;
    // Starts at -1 so that a count of 0 seen at creation can be told from no creation at all.
    int32_t countAtCreate = -1;
    // Shared by all probes in the process, so entries add up until RegisterContentTestTypes clears
    // them.
    static std::vector<std::string>& CreationLog() {
        static std::vector<std::string> log;
        return log;
    }

    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("flag", flag);
        v("count", count);
        v("speed", speed);
        v("weight", weight);
        v("label", label);
        v("size", size);
        v("offset", offset);
        v("tint", tint);
        v("turn", turn);
        v("kind", kind);
        v("target", target);
        v("peer", peer);
        v("numbers", numbers);
        v("rewards", rewards);
        v("main", main);
    }
    // Records the state at the moment of creation; looking at the fields later couldn't show
    // whether they were set before or after this hook. The peer is tested first because it may be
    // empty.
    void OnCreate() override {
        created = true;
        countAtCreate = count;
        peerLabelAtCreate = peer ? peer->label : "";
        CreationLog().push_back(label);
    }
};

class Marker : public Component {
    ENGINE_TYPE(Marker)
public:
    int32_t value = 0;
    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("value", value);
    }
};

class TestConfig : public Asset {
    ENGINE_ASSET(TestConfig)
public:
    int32_t level = 0;
    std::string title;
    std::vector<Reward> rewards;
    AssetRef<TestConfig> next;
    Ref<SceneObject> object;  // not allowed in an asset's content
    // Keys must match the JSON exactly, since a key not declared here is refused as an unknown
    // field.
    void Fields(FieldVisitor& v) override {
        v("level", level);
        v("title", title);
        v("rewards", rewards);
        v("next", next);
        v("object", object);
    }
};

// Called from fixture constructors, so it runs before each of their tests and gives it an empty
// creation log.
inline void RegisterContentTestTypes() {
    TypeRegistry::RegisterComponent<Probe>();
    TypeRegistry::RegisterComponent<Marker>();
    TypeRegistry::RegisterAsset<TestConfig>();
    Probe::CreationLog().clear();
}

}  // namespace content_test
