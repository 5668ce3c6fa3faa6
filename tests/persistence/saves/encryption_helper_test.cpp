/*
 * Pins down the key derivation and the encrypted form of a save. Derivation is compared with
 * published vectors, and the game's own key call is then tied to it by its iteration count.
 * Encryption is checked by size, by round trip and by a new IV for each write, and damaged or
 * wrongly keyed data must fail or at least not give back the original text.
 */
#include "persistence/saves/encryption_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "persistence/saves/save_error.h"

namespace {

using Thornvale::Saves::EncryptionHelper;
using Thornvale::Saves::SaveError;
using Bytes = std::vector<uint8_t>;

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}
std::string Hex(const Bytes& b) {
    // High half first, so 0x0c gives "0c" and the result compares directly with the vectors'
    // lower-case text.
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t x : b) {
        out.push_back(digits[x >> 4]);
        out.push_back(digits[x & 15]);
    }
    return out;
}

TEST(EncryptionHelper, DerivesThePublishedPbkdf2HmacSha1Vectors) {
    // RFC 6070.
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* key;
    };
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const Case& c : cases) {
        // Two hex digits make one byte, so the text also sets the key length: 40 digits ask for 20
        // bytes. The last vector asks for 25, more than one SHA-1 output of 20, and so covers the
        // second block.
        const std::string expected = c.key;
        const Bytes key =
            EncryptionHelper::DeriveKey(Text(c.password), Text(c.salt), c.iterations, expected.size() / 2);
        EXPECT_EQ(Hex(key), expected) << c.password << " x" << c.iterations;
    }
}

TEST(EncryptionHelper, GenerateKeyIsTheFirstBytesOfThousandIterations) {
    const Bytes data = Text("twenty-seven bytes of key!!");
    const Bytes salt = Text("8 bytes!");
    const Bytes key16 = EncryptionHelper::GenerateKey(data, salt, 16);
    const Bytes key20 = EncryptionHelper::DeriveKey(data, salt, 1000, 20);
    ASSERT_EQ(key16.size(), 16u);
    // A shorter PBKDF2 key is the start of a longer one, so 16 bytes must equal the front of 20.
    EXPECT_EQ(key16, Bytes(key20.begin(), key20.begin() + 16));
    // One iteration fewer must give another key; this is what proves the count is a thousand.
    EXPECT_NE(key16, EncryptionHelper::DeriveKey(data, salt, 999, 16));
}

TEST(EncryptionHelper, CiphertextIsWholeBlocksWithPaddingAndAFreshIv) {
    const Bytes key(16, 0x42);
    // Sizes on both sides of the block limits, and empty input.
    for (size_t size : {0u, 1u, 15u, 16u, 31u, 32u, 47u, 48u}) {
        const Bytes plain(size, 0x61);
        const Bytes a = EncryptionHelper::Encrypt(key, plain, 128);
        const Bytes b = EncryptionHelper::Encrypt(key, plain, 128);
        // 16 bytes of IV, then whole blocks with at least one byte of padding: 15 bytes become 32,
        // while 16 need a further block and become 48.
        EXPECT_EQ(a.size(), 16 + (size / 16 + 1) * 16) << size;
        EXPECT_NE(a, b) << "each write draws its own IV";
        EXPECT_EQ(EncryptionHelper::Decrypt(key, a, 128), plain);
    }
}

TEST(EncryptionHelper, DamagedCiphertextFails) {
    const Bytes key(16, 0x42);
    const Bytes good = EncryptionHelper::Encrypt(key, Bytes(20, 0x61), 128);
    Bytes lastByte = good;
    lastByte.back() ^= 0x01;  // the padding no longer checks out (or, rarely, a wrong length)
    const Bytes wrongKey(16, 0x43);
    // In turn: an IV with no block after it, a last block that is not whole, and less than an IV.
    EXPECT_THROW(EncryptionHelper::Decrypt(key, Bytes(good.begin(), good.begin() + 16), 128), SaveError);
    EXPECT_THROW(EncryptionHelper::Decrypt(key, Bytes(good.begin(), good.end() - 1), 128), SaveError);
    EXPECT_THROW(EncryptionHelper::Decrypt(key, Bytes(5, 0), 128), SaveError);
    // Data written with 128 must not be read with 256.
    EXPECT_THROW(EncryptionHelper::Decrypt(key, good, 256), SaveError);
    // A flipped bit either breaks the padding or changes the plaintext; it never gives it back.
    try {
        EXPECT_NE(EncryptionHelper::Decrypt(key, lastByte, 128), Bytes(20, 0x61));
    } catch (const SaveError&) {
    }
    try {
        // A wrong key may throw or return other bytes, so a Decrypt that returns is no proof that
        // the key was right.
        EXPECT_NE(EncryptionHelper::Decrypt(wrongKey, good, 128), Bytes(20, 0x61));
    } catch (const SaveError&) {
    }
}

}  // namespace
