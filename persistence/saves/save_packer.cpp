/*
 * Turns a save document into encrypted bytes and back, under one key derived in the constructor.
 * An empty key marks a failed setup, after which packing and reading bytes both throw SaveError.
 * Writing encodes BSON first and encrypts second; reading reverses this and falls back to UTF-16
 * JSON text when either step throws SaveError.
 */
#include "persistence/saves/save_packer.h"

#include "engine/log/log.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_value_json.h"

namespace Thornvale::Saves {
namespace {

// The lead byte carries the top bits and each further byte six more: U+20AC takes the three-byte
// branch and gives E2 82 AC. The value is not checked, so callers must keep out surrogates and
// anything above 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

SavePacker::SavePacker(const SaveEncryptionSettings& settings, Engine::TimeZone zone)
    : zone_(std::move(zone)) {
    const auto keyData =
        SaveEncryptionSettings::ParseHex(settings.KeyData, SaveEncryptionSettings::kKeyDataSize);
    const auto salt = SaveEncryptionSettings::ParseHex(settings.Sgs, SaveEncryptionSettings::kSaltSize);
    if (!keyData || !salt) {
        Engine::Log::Error(
            "[SavePacker] {} must hold KeyData ({} bytes) and Sgs ({} bytes) as hexadecimal; saves can be "
            "neither "
            "read nor written",
            SaveEncryptionSettings::kAssetName, SaveEncryptionSettings::kKeyDataSize,
            SaveEncryptionSettings::kSaltSize);
        // The constructor does not throw; key_ stays empty, and that is all ready() looks at.
        return;
    }
    try {
        // encKeySize counts bits while the key length is asked for in bytes: 128 / 8 = 16.
        key_ = EncryptionHelper::GenerateKey(*keyData, *salt, encKeySize / 8);
    } catch (const SaveError& e) {
        Engine::Log::Error("[SavePacker] The save key could not be derived: {}", e.what());
        key_.clear();
    }
}

Engine::Bytes SavePacker::Pack(const SaveValue& document) const {
    if (!ready()) throw SaveError("the save key is not set up");
    return EncryptionHelper::Encrypt(key_, BsonCodec::Write(document, zone_), encKeySize);
}

Engine::Bytes SavePacker::PackModel(const SaveModel& model, const ISaveParser& parser) const {
    if (!ready()) throw SaveError("the save key is not set up");
    return EncryptionHelper::Encrypt(key_, parser.ToBson(model, zone_), encKeySize);
}

// Absent input returns before the key is looked at, so it is no error even in a packer that is not
// ready. The explicit span selects the other overload.
std::optional<SaveValue> SavePacker::Unpack(const std::optional<Engine::Bytes>& raw) const {
    if (!raw) return std::nullopt;
    return Unpack(std::span<const uint8_t>(*raw));
}

SaveValue SavePacker::Unpack(std::span<const uint8_t> raw) const {
    // This check stays outside the try below; inside it, a missing key would be taken for failed
    // decryption and the raw bytes parsed as text.
    if (!ready()) throw SaveError("the save key is not set up");
    Engine::Bytes plain;
    try {
        plain = EncryptionHelper::Decrypt(key_, raw, encKeySize);
    } catch (const SaveError&) {
        Engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
        return SaveValueJson::Parse(DecodeUtf16Le(raw), zone_);
    }
    try {
        return BsonCodec::Read(plain);
    } catch (const SaveError& bson) {
        // One text file in a few hundred passes the padding check by chance, so the text form is
        // still tried; when it fails too, the step that really failed is the BSON one.
        try {
            SaveValue text = SaveValueJson::Parse(DecodeUtf16Le(raw), zone_);
            // Logged only once the text has parsed, so a damaged BSON save is not reported as a
            // text file.
            Engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
            return text;
        } catch (const SaveError&) {
            throw SaveError(std::string("The save deciphers, but its plaintext is unreadable: ") +
                            bson.what());
        }
    }
}

std::string SavePacker::DecodeUtf16Le(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    auto unit = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    while (i + 1 < bytes.size()) {
        const uint32_t u = unit(i);
        i += 2;
        // A high surrogate needs the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const uint32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            // The second unit was only looked at, not consumed, so it is decoded in its own right
            // next: D83D 0041 gives U+FFFD and then "A".
            AppendUtf8(out, kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else if (u == 0xFEFF && out.empty()) {
            // A byte-order mark is no part of the text.
        } else {
            AppendUtf8(out, u);
        }
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace Thornvale::Saves
