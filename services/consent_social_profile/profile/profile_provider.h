#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Prefs;
class ProtectedPrefs;
}  // namespace Engine

namespace UserProfilePackage {

// The credentials the backend issued: its secret key and the profile's id.
class IProfileProvider {
public:
    virtual ~IProfileProvider() = default;
    virtual const std::string& SecretKey() const = 0;
    virtual void SetSecretKey(std::string value) = 0;
    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string value) = 0;
};

// The credentials in the preferences store, read once when it is built (empty when absent) and
// written whenever one is set. The secret is kept in the store's protected slot, never in the
// clear; a clear one left by an older build is sealed when it is read.
class PlayerPrefsProfileProvider final : public IProfileProvider {
public:
    static constexpr std::string_view kSecretKeyKey = "ombrel_backend_secret_key";
    static constexpr std::string_view kIdKey = "ombrel_backend_id";

    PlayerPrefsProfileProvider(Engine::Prefs& prefs, std::shared_ptr<Engine::ProtectedPrefs> protectedPrefs);

    const std::string& SecretKey() const override { return secretKey_; }
    void SetSecretKey(std::string value) override;
    const std::string& Id() const override { return id_; }
    void SetId(std::string value) override;

private:
    Engine::Prefs& prefs_;
    std::shared_ptr<Engine::ProtectedPrefs> protected_;
    std::string secretKey_;
    std::string id_;
};

}  // namespace UserProfilePackage
