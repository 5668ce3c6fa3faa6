/*
 * Encrypts single preference values before they reach the shared store and decrypts them on the
 * way out. Set seals a value and hands the text to Prefs; Get reads that text back and opens it,
 * or seals it in place when it was still clear. Both take the cipher key from KeyOnce, which loads
 * or makes it on first need and then keeps it in key_. Seal and Open hold no state and must agree
 * on the byte layout: nonce, ciphertext, tag.
 */
#include "engine/io/protected_prefs.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/text/base64.h"

namespace Engine {
namespace {

// Starts the log lines written here; kTagBytes is about something else, the GCM authentication
// tag.
constexpr const char* kTag = "[ProtectedPrefs]";

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Data(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

// Keeps a reference, so the store must outlive this object. The key file is not touched until a
// value is first sealed or opened.
ProtectedPrefs::ProtectedPrefs(Prefs& prefs, std::filesystem::path keyFile)
    : prefs_(prefs), keyFile_(std::move(keyFile)) {}

// GCM ciphertext is as long as its input, so a 5-byte value fills 12 + 5 + 16 = 33 bytes, which
// become 44 Base64 characters after the prefix.
std::string ProtectedPrefs::Seal(const Key& key, std::string_view name, std::string_view value) {
    std::vector<std::uint8_t> out(kNonceBytes + value.size() + kTagBytes);
    if (RAND_bytes(out.data(), static_cast<int>(kNonceBytes)) != 1)
        throw std::runtime_error("the random source failed");
    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    int tail = 0;
    // The order is fixed: the name goes in first, with a null output, as associated data; then the
    // value; and the tag can be read only after the final step. The second update overwrites
    // written, so the offset after it counts ciphertext alone. No nonce length is set because GCM
    // in EVP defaults to 12 bytes, the same as kNonceBytes.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), out.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &written, Data(name), static_cast<int>(name.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data() + kNonceBytes, &written, Data(value),
                          static_cast<int>(value.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + kNonceBytes + written, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                            out.data() + kNonceBytes + value.size()) != 1)
        throw std::runtime_error("AES-256-GCM sealing failed");
    return std::string(kSealedPrefix) + Base64::Encode(out);
}

std::optional<std::string> ProtectedPrefs::Open(const Key& key, std::string_view name,
                                                std::string_view sealed) {
    if (!IsSealed(sealed)) return std::nullopt;
    const auto raw = Base64::Decode(sealed.substr(kSealedPrefix.size()));
    // Exactly 12 + 16 = 28 bytes is a sealed empty value. Anything shorter stops here, before the
    // unsigned subtraction below could wrap.
    if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const size_t cipherBytes = raw->size() - kNonceBytes - kTagBytes;
    std::string plain(cipherBytes, '\0');
    // A copy, because raw is const and the control call takes a non-const pointer.
    std::vector<std::uint8_t> tag(raw->end() - kTagBytes, raw->end());
    CipherContext context(EVP_CIPHER_CTX_new());
    int written = 0;
    int tail = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), raw->data()) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &written, Data(name), static_cast<int>(name.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                          raw->data() + kNonceBytes, static_cast<int>(cipherBytes)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) !=
            1)
        return std::nullopt;
    // The tag is checked here: nothing of a value that fails it is given back.
    if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &tail) !=
        1)
        return std::nullopt;
    return plain;
}

const ProtectedPrefs::Key& ProtectedPrefs::KeyOnce() {
    if (key_) return *key_;
    // The limit is one byte over the key size, so a file that is too long cannot pass for a key
    // cut to 32 bytes.
    IoValue<Bytes> stored = FileSystem::ReadAllBytes(keyFile_, kKeyBytes + 1);
    if (stored && stored.value().size() == kKeyBytes) {
        Key key{};
        std::copy(stored.value().begin(), stored.value().end(), key.begin());
        // An older copy of the folder may have left it readable by others.
        (void)FileSystem::MakePrivate(keyFile_);
        return key_.emplace(key);
    }
    // A missing file is the normal first run and stays quiet; a wrong size or another read failure
    // warns.
    if (stored || !stored.notFound())
        Log::Warning(
            "{} The key file {} is damaged; a new key is made and values sealed with the old one "
            "count as absent",
            kTag, keyFile_.string());
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("the random source failed");
    IoResult made = FileSystem::CreateDirectories(keyFile_.parent_path());
    if (made) {
        (void)FileSystem::MakePrivate(keyFile_.parent_path());
        made = FileSystem::WriteAllBytesAtomic(keyFile_, key);
    }
    if (!made)
        Log::Error("{} The key cannot be kept ({}); protected values last only for this run", kTag,
                   made.error());
    // The key is kept even when writing it failed, so values sealed in this run still open in it.
    return key_.emplace(key);
}

std::optional<std::string> ProtectedPrefs::Get(std::string_view key) {
    if (!prefs_.HasKey(key)) return std::nullopt;
    // Copied out first, since Set below replaces the stored entry and the clear text is still to
    // be returned.
    const std::string stored = prefs_.GetString(key);
    if (!IsSealed(stored)) {
        // A value kept in the clear before the store sealed it: sealed once, now.
        Set(key, stored);
        Log::Info("{} The clear value of {} is sealed now", kTag, key);
        return stored;
    }
    std::optional<std::string> value = Open(KeyOnce(), key, stored);
    if (!value)
        Log::Warning("{} The sealed value of {} does not authenticate; it counts as absent", kTag, key);
    return value;
}

void ProtectedPrefs::Set(std::string_view key, std::string_view value) {
    // Sealing finishes before the store is touched, so if it throws the old entry stays.
    prefs_.SetString(key, Seal(KeyOnce(), key, value));
}

void ProtectedPrefs::Delete(std::string_view key) {
    prefs_.DeleteKey(key);
}

}  // namespace Engine
