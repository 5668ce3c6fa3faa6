#pragma once
#include <string_view>

#include "engine/serialization/json.h"

namespace Thornvale::Configs {

// Gives one engine value type its own JSON shape in config fills and in the debug text. It
// is consulted for every member whose declared type is exactly that type.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    // The value type's name as its field description gives it ("Vector2").
    virtual std::string_view TypeName() const = 0;
    // The value's members, as configs visit them, from the converter's JSON; a complete new
    // value (the member's old value is not used). Throws ConfigFillError when it can not.
    virtual Engine::Json Read(const Engine::Json& json, std::string_view path) const = 0;
    // The converter's JSON from the value's members as configs visit them.
    virtual Engine::Json Write(const Engine::Json& members) const = 0;
};

}  // namespace Thornvale::Configs
