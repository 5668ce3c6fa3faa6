#pragma once
// Small registered components for the scene and template tests.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace SceneTests {

// Records what happened to a component, in order.
using Journal = std::vector<std::string>;

class TestHealth : public Engine::Component {
    BOWFOLK_COMPONENT(TestHealth)
public:
    int32_t max = 10;
    float regen = 0.5f;
    bool awoken = false;
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("max", max);
        v.Field("regen", regen);
    }

protected:
    void Awake() override { awoken = true; }
};

class TestBow : public Engine::Component {
    BOWFOLK_COMPONENT(TestBow)
public:
    Engine::Ref<TestHealth> target;
    Engine::Ref<Engine::GameObject> arm;
    Engine::Ref<Engine::GameObject> owner;
    std::vector<Engine::Ref<Engine::Transform>> path;
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("arm", arm);
        v.Field("owner", owner);
        v.Field("path", path);
    }
};

// Notes its injection and life-cycle calls in a journal handed over by the inject hook.
class TestRecorder : public Engine::Component {
    BOWFOLK_COMPONENT(TestRecorder)
public:
    Journal* journal = nullptr;
    std::string label = "recorder";
    void Visit(Engine::FieldVisitor& v) override { v.Field("label", label); }
    void Note(const std::string& what) {
        if (journal)
            journal->push_back(label + " " + what);
        else
            lost.push_back(what);
    }
    // Calls that came before anybody handed over a journal.
    Journal lost;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// The engine's types and the ones above, in the given registry or the world's.
void RegisterTestComponents(Engine::ComponentRegistry& registry);
void RegisterTestComponents(Engine::World& world);

}  // namespace SceneTests
