#pragma once
#include <optional>
#include <string>

#include "engine/io/file_system.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {

// The settings asset "Settings/SaveEncryptionSettings": the key material and salt from which every
// save file's key is derived, as lower-case hexadecimal. Chosen once at random for the product and
// never logged; a deployment may ship its own file.
class SaveEncryptionSettings {
public:
    static constexpr const char* kAssetName = "Settings/SaveEncryptionSettings";
    static constexpr size_t kKeyDataSize = 27;
    static constexpr size_t kSaltSize = 8;

    std::string KeyData;
    std::string Sgs;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("KeyData", KeyData);
        v.Field("Sgs", Sgs);
    }

    // The bytes of a hexadecimal text of exactly `size` bytes (either letter case), or nothing.
    static std::optional<Engine::Bytes> ParseHex(const std::string& text, size_t size);
};

}  // namespace Thornvale::Saves
