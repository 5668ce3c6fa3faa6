#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/datetime/time_zone.h"
#include "engine/io/file_system.h"
#include "persistence/saves/save_encryption_settings.h"
#include "persistence/saves/save_parser.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// Turns the save document into the save file's bytes and back.
class ISavePacker {
public:
    virtual ~ISavePacker() = default;
    // False when the key settings were unusable: nothing can be packed or unpacked then.
    virtual bool ready() const = 0;
    // IV followed by the AES ciphertext of the document as BSON. Throws SaveError.
    virtual Engine::Bytes Pack(const SaveValue& document) const = 0;
    // The file of a model, as Pack(parser.ToJson(model)) gives it, written straight from the
    // records (ISaveParser::ToBson). Throws SaveError.
    virtual Engine::Bytes PackModel(const SaveModel& model, const ISaveParser& parser) const = 0;
    // The document of a save file; files that do not decipher are read as UTF-16 JSON text, with a
    // warning. Throws SaveError when that fails too. No input gives no document.
    virtual std::optional<SaveValue> Unpack(const std::optional<Engine::Bytes>& raw) const = 0;
};

// The save file's layers: 16-byte IV, then AES-128-CBC with PKCS #7 padding of one BSON document,
// under a key derived once (PBKDF2-HMAC-SHA1, 1000 iterations) from the product's key settings.
// Safe to use from any thread: the key never changes after construction.
class SavePacker final : public ISavePacker {
public:
    static constexpr int encKeySize = 128;

    // Derives the key from the settings; unusable settings are one error line (their values are
    // never logged) and a packer that refuses to work, so a real save is never overwritten under a
    // wrong key. `zone` makes local dates UTC and must be safe to use from a worker thread.
    SavePacker(const SaveEncryptionSettings& settings, Engine::TimeZone zone);

    bool ready() const override { return !key_.empty(); }
    Engine::Bytes Pack(const SaveValue& document) const override;
    Engine::Bytes PackModel(const SaveModel& model, const ISaveParser& parser) const override;
    std::optional<SaveValue> Unpack(const std::optional<Engine::Bytes>& raw) const override;
    SaveValue Unpack(std::span<const uint8_t> raw) const;

    // UTF-16 little-endian text as UTF-8; an odd last byte and lone surrogates become U+FFFD.
    static std::string DecodeUtf16Le(std::span<const uint8_t> bytes);

private:
    Engine::Bytes key_;
    Engine::TimeZone zone_;
};

}  // namespace Thornvale::Saves
