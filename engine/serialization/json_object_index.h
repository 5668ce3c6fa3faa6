#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/serialization/json.h"

namespace Engine {

// Finds the members of one JSON object by name without walking them: readers that look up every
// key of a wide object (a map of thousands of entries) stay linear. A narrow object is searched in
// place, so the index costs nothing where it would not pay. The object must outlive the index and
// stay unchanged.
class JsonObjectIndex {
public:
    // Past this many members names are hashed.
    static constexpr size_t kIndexedMembers = 16;

    explicit JsonObjectIndex(const Json& object);
    ~JsonObjectIndex();
    JsonObjectIndex(JsonObjectIndex&&) noexcept;
    JsonObjectIndex& operator=(JsonObjectIndex&&) noexcept;

    // The member of exactly this name, or null (also when the value is no object).
    const Json* Find(std::string_view name) const;
    // The member of exactly this name, else the first in document order whose name differs only in
    // ASCII letter case, or null.
    const Json* FindIgnoringCase(std::string_view name) const;

private:
    const Json* object_;
    // Built on the first look; the case-folded one only when a caller asks for it.
    mutable std::unique_ptr<std::unordered_map<std::string_view, const Json*>> exact_;
    mutable std::unique_ptr<std::unordered_map<std::string, const Json*>> folded_;
};

}  // namespace Engine
