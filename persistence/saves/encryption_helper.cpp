/*
 * Derives AES keys from key material and a salt, and enciphers or deciphers a whole save held in
 * memory. Encrypt puts a random IV in front of the ciphertext and Decrypt expects that layout, so
 * the two must change together. Both choose their cipher through CipherFor, which refuses a key of
 * the wrong length before OpenSSL sees it. No state is kept between calls, and failures leave as
 * SaveError.
 */
#include "persistence/saves/encryption_helper.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>
#include <string>

#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

// One deleter serves three OpenSSL handle types; overload resolution picks the matching free
// function, so handles are released on a throw as well.
struct KdfDeleter {
    void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
    void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// The first queued OpenSSL error as text, clearing the queue so it does not leak into later calls.
std::string OpenSslError(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    // With nothing queued there is no OpenSSL reason to add, so the caller's text stands alone.
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

const EVP_CIPHER* CipherFor(int keySizeBits, size_t keySize) {
    const EVP_CIPHER* cipher = nullptr;
    switch (keySizeBits) {
        case 128:
            cipher = EVP_aes_128_cbc();
            break;
        case 192:
            cipher = EVP_aes_192_cbc();
            break;
        case 256:
            cipher = EVP_aes_256_cbc();
            break;
        default:
            throw SaveError("AES key size must be 128, 192 or 256 bits");
    }
    // The EVP init calls take a bare key pointer and read as many bytes as the cipher needs. A
    // 16-byte key with 256 gives 128 != 256 and throws here instead of being read past its end.
    if (keySize * 8 != static_cast<size_t>(keySizeBits))
        throw SaveError("the AES key does not match its key size");
    return cipher;
}

}  // namespace

Engine::Bytes EncryptionHelper::GenerateKey(std::span<const uint8_t> keyData,
                                            std::span<const uint8_t> saltData, size_t sizeBytes) {
    return DeriveKey(keyData, saltData, kIterations, sizeBytes);
}

Engine::Bytes EncryptionHelper::DeriveKey(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                          int iterations, size_t sizeBytes) {
    std::unique_ptr<EVP_KDF, KdfDeleter> kdf(EVP_KDF_fetch(nullptr, OSSL_KDF_NAME_PBKDF2, nullptr));
    if (!kdf) throw SaveError(OpenSslError("PBKDF2 is not available"));
    std::unique_ptr<EVP_KDF_CTX, KdfDeleter> ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx) throw SaveError(OpenSslError("PBKDF2 could not start"));

    // A mutable array because the OSSL_PARAM constructor takes a char pointer; the length 0 passed
    // with it makes OpenSSL measure the string itself.
    char digest[] = "SHA1";
    // The key material and salt go in as they are; the KDF only reads them.
    auto* pass = const_cast<uint8_t*>(password.data());
    auto* saltBytes = const_cast<uint8_t*>(salt.data());
    uint64_t iter = static_cast<uint64_t>(iterations);
    // Salts shorter than 16 bytes are what the save format has always used; switch off the
    // FIPS-style lower limits that would refuse them.
    int pkcs5 = 1;
    // The entries hold pointers, not copies: digest, iter, pkcs5 and both spans must stay alive
    // until the derive call returns. The end entry stops OpenSSL's walk through the array.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, pass, password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltBytes, salt.size()),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    // The buffer's size sets how much is derived: 32 bytes take one full 20-byte SHA-1 block and
    // 12 bytes of a second.
    Engine::Bytes key(sizeBytes);
    if (EVP_KDF_derive(ctx.get(), key.data(), key.size(), params) != 1)
        throw SaveError(OpenSslError("PBKDF2 failed"));
    return key;
}

void EncryptionHelper::RandomBytes(std::span<uint8_t> out) {
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        throw SaveError(OpenSslError("the random source gave no bytes"));
}

Engine::Bytes EncryptionHelper::Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> plain,
                                        int keySizeBits) {
    const EVP_CIPHER* cipher = CipherFor(keySizeBits, key.size());
    // PKCS #7 adds 1 to 16 bytes, a full block when the text already fits. With the IV, 20 bytes
    // of plain text need 16 + 32 = 48, and an empty one needs 32.
    Engine::Bytes out(kIvSize + (plain.size() / kBlockSize + 1) * kBlockSize);
    // The IV must be in place before the init call below, which reads it from the start of out.
    RandomBytes(std::span(out.data(), kIvSize));

    std::unique_ptr<EVP_CIPHER_CTX, KdfDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, key.data(), out.data()) != 1)
        throw SaveError(OpenSslError("the cipher could not start"));
    int written = 0;
    int last = 0;
    // Update writes whole blocks only and Final appends the padded last one, so Final starts at
    // written: 20 bytes give 16, then 16.
    if (EVP_EncryptUpdate(ctx.get(), out.data() + kIvSize, &written, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + kIvSize + written, &last) != 1)
        throw SaveError(OpenSslError("enciphering the save failed"));
    out.resize(kIvSize + static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

Engine::Bytes EncryptionHelper::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> raw,
                                        int keySizeBits) {
    const EVP_CIPHER* cipher = CipherFor(keySizeBits, key.size());
    // Even an empty text enciphers to one block of padding, so 32 bytes is the least that can be
    // valid.
    if (raw.size() < kIvSize + kBlockSize) throw SaveError("the save is too short to hold a ciphertext");
    if ((raw.size() - kIvSize) % kBlockSize != 0)
        throw SaveError("the ciphertext is not made of whole blocks");
    const std::span<const uint8_t> body = raw.subspan(kIvSize);

    std::unique_ptr<EVP_CIPHER_CTX, KdfDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), cipher, nullptr, key.data(), raw.data()) != 1)
        throw SaveError(OpenSslError("the cipher could not start"));
    // OpenSSL asks for a spare block beyond the input length when deciphering with padding.
    Engine::Bytes out(body.size() + kBlockSize);
    int written = 0;
    int last = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, body.data(), static_cast<int>(body.size())) != 1)
        throw SaveError(OpenSslError("deciphering the save failed"));
    // Update holds back the last block because it may carry padding; Final checks and strips it. A
    // wrong key usually shows up here.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        ERR_clear_error();
        throw SaveError("the save's padding does not check out");
    }
    // Drops the padding and the spare block: a 32-byte body made from 20 bytes gives 16 + 4.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

}  // namespace Thornvale::Saves
