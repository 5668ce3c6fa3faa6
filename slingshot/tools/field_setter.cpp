/*
 * Sets one named field by running the component's own Visit with a visitor that claims to be
 * reading and offers data for that name alone. The type held in the FieldValue decides which
 * callback can take it, and set_ records success for SetFieldByName to return. As the visitor
 * counts as a reader, limits applied after reading hold here too: BranchSplineMesh turns a
 * startRadius of 0 into 0.0001.
 */
#include "slingshot/tools/field_setter.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

namespace {

// A reader that knows one member: the field of that name at the top level takes the value; every
// other field, and everything nested, is left as it is.
class OneFieldSetter final : public Engine::FieldVisitor {
public:
    OneFieldSetter(std::string_view name, const FieldValue& value) : name_(name), value_(value) {}

    bool set() const { return set_; }

    bool IsReading() const override { return true; }
    void Bool(std::string_view name, bool& value) override { Take(name, value); }
    void Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) override { Take(name, value); }
    void Int64(std::string_view, int64_t&, const Engine::ValueTag*) override {}
    void UInt8(std::string_view, uint8_t&, const Engine::ValueTag*) override {}
    void UInt32(std::string_view, uint32_t&, const Engine::ValueTag*) override {}
    void Float(std::string_view name, float& value, const Engine::ValueTag*) override { Take(name, value); }
    void Double(std::string_view, double&, const Engine::ValueTag*) override {}
    void String(std::string_view, std::string&, const Engine::ValueTag*) override {}
    void Enum(std::string_view, int64_t&, const Engine::EnumNames&) override {}
    // The slot is offered a game object, so a component is replaced by its owner. A null pointer
    // fails both casts and is offered as a null target; only a target the slot accepts counts as
    // set.
    void Reference(std::string_view name, const Engine::ReferenceSlot& slot) override {
        const auto* object = std::get_if<Engine::Object*>(&value_);
        if (!object || !Matches(name)) return;
        Engine::GameObject* target = nullptr;
        if (auto* go = dynamic_cast<Engine::GameObject*>(*object))
            target = go;
        else if (auto* component = dynamic_cast<Engine::Component*>(*object))
            target = &component->gameObject();
        if (slot.Assign(target)) set_ = true;
    }
    Engine::FieldPresence Peek(std::string_view name) override {
        return Matches(name) ? Engine::FieldPresence::Present : Engine::FieldPresence::Missing;
    }
    void Null(std::string_view) override {}
    bool BeginObject(std::string_view, const Engine::ObjectInfo&) override { return false; }
    void EndObject() override {}
    bool BeginList(std::string_view, size_t&) override { return false; }
    void EndList() override {}
    bool BeginMap(std::string_view, std::vector<std::string>&) override { return false; }
    void EndMap() override {}
    void ReportProblem(std::string_view, std::string_view) override {}

private:
    // Once a field has taken the value, a later one of the same name is passed over.
    bool Matches(std::string_view name) const { return !set_ && name == name_; }

    template <typename T>
    void Take(std::string_view name, T& field) {
        // The held type must equal the field's exactly, with no conversion: int 2 offered to a
        // float field leaves it unchanged.
        if (const T* given = std::get_if<T>(&value_); given && Matches(name)) {
            field = *given;
            set_ = true;
        }
    }

    // Both members refer to the caller's data, so the setter must not outlive the call.
    std::string_view name_;
    const FieldValue& value_;
    bool set_ = false;
};

}  // namespace

bool SetFieldByName(Engine::Component& target, std::string_view name, const FieldValue& value) {
    OneFieldSetter setter(name, value);
    target.Visit(setter);
    return setter.set();
}

}  // namespace SlingshotGame
