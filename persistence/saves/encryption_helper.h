#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/io/file_system.h"

namespace Thornvale::Saves {

// The save file's cipher, through OpenSSL's EVP interface: PBKDF2 over HMAC-SHA1 for the key,
// AES in CBC mode with PKCS #7 padding and a fresh 16-byte IV in front of every ciphertext.
class EncryptionHelper {
public:
    static constexpr int kIterations = 1000;
    static constexpr size_t kBlockSize = 16;
    static constexpr size_t kIvSize = 16;

    // `sizeBytes` bytes of PBKDF2-HMAC-SHA1 over the key material and salt, 1000 iterations.
    static Engine::Bytes GenerateKey(std::span<const uint8_t> keyData, std::span<const uint8_t> saltData,
                                     size_t sizeBytes);
    // The same with any iteration count (checked against the published test vectors).
    static Engine::Bytes DeriveKey(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                   int iterations, size_t sizeBytes);

    // IV (drawn from the cryptographic random source) followed by the ciphertext of `plain`.
    // `keySizeBits` is 128, 192 or 256 and must match the key. Throws SaveError on failure.
    static Engine::Bytes Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> plain,
                                 int keySizeBits);
    // Reads the IV from the first 16 bytes and deciphers the rest. Throws SaveError for input
    // that is too short, not whole blocks, or whose padding does not check out.
    static Engine::Bytes Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> raw, int keySizeBits);

    // Fills `out` from the cryptographic random source; throws SaveError if it fails.
    static void RandomBytes(std::span<uint8_t> out);
};

}  // namespace Thornvale::Saves
