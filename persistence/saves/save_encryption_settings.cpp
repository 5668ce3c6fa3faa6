#include "persistence/saves/save_encryption_settings.h"

namespace Thornvale::Saves {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Engine::Bytes> SaveEncryptionSettings::ParseHex(const std::string& text, size_t size) {
    if (text.size() != size * 2) return std::nullopt;
    Engine::Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return out;
}

}  // namespace Thornvale::Saves
