#pragma once
#include <concepts>
#include <string_view>
#include <type_traits>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {

// Marks a class as one record of the save document. A save-data class also names the key its
// record stands under and describes its fields once:
//
//   class EconomySaveData final : public ISaveComponent {
//   public:
//       static constexpr std::string_view kSaveKey = "Economy";
//       int64_t Gold = 0;
//       void Visit(Engine::FieldVisitor& v) { v.Field("Gold", Gold); }
//   };
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
};

// A save-data class: a record with its key, a parameterless constructor and a field description.
template <typename T>
concept SaveDataType = std::is_base_of_v<ISaveComponent, T> && std::is_default_constructible_v<T> &&
    Engine::FieldObject<T> && requires {
    { T::kSaveKey } -> std::convertible_to<std::string_view>;
};

}  // namespace Thornvale::Saves
