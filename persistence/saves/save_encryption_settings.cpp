/*
 * Turns hexadecimal text into exactly the number of bytes asked for, or into nothing at all when
 * the length or a digit is wrong.
 */
#include "persistence/saves/save_encryption_settings.h"

#include "engine/text/number_parse.h"

namespace Thornvale::Saves {

std::optional<Engine::Bytes> SaveEncryptionSettings::ParseHex(const std::string& text, size_t size) {
    if (text.size() != size * 2) return std::nullopt;
    Engine::Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        const int high = Engine::HexDigitValue(text[2 * i]);
        const int low = Engine::HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The high digit comes first: "a7" gives 10 * 16 + 7 = 167.
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return out;
}

}  // namespace Thornvale::Saves
