#pragma once
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Configs {

// Told by an array member right before its BeginList. Config fills tell arrays from lists:
// remote JSON appends to a list the config already holds but replaces an array.
class IArrayHintReceiver {
public:
    virtual ~IArrayHintReceiver() = default;
    virtual void NextListIsArray() = 0;
};

// A config member that is an array rather than a list (same data, other fill rule).
template <typename T>
class ConfigArray : public std::vector<T> {
public:
    using std::vector<T>::vector;
};

// Visits a vector as an array, for value types whose members are arrays.
template <typename T>
void VisitArray(Engine::FieldVisitor& v, std::string_view name, std::vector<T>& items) {
    if (auto* receiver = dynamic_cast<IArrayHintReceiver*>(&v)) receiver->NextListIsArray();
    Engine::VisitValue(v, name, items);
}

template <typename T>
void VisitValue(Engine::FieldVisitor& v, std::string_view name, ConfigArray<T>& items) {
    VisitArray(v, name, static_cast<std::vector<T>&>(items));
}

}  // namespace Thornvale::Configs
