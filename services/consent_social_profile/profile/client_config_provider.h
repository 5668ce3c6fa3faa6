#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/serialization/json.h"
#include "services/consent_social_profile/profile/client_config.h"

namespace Engine {
class AssetStore;
}

namespace UserProfilePackage {

// Gives the endpoint the client connects to.
class IClientConfigProvider {
public:
    virtual ~IClientConfigProvider() = default;
    virtual ClientConfig GetConfig() const = 0;
};

// The endpoint settings, "Settings/ProfileClientSettings": a development and a release
// configuration, each an address, the TLS switch and the paths of three PEM files (trusted roots,
// client certificate chain, client key). No certificate ships with the game: a deployment names
// its files in <data dir>/profile_client.json, read over the asset with the same fields.
class ClientConfigProvider final : public IClientConfigProvider {
public:
    static constexpr std::string_view kAssetName = "Settings/ProfileClientSettings";
    static constexpr std::string_view kOverrideFile = "profile_client.json";
    // A PEM file larger than this is no certificate.
    static constexpr std::uint64_t kMaxPemBytes = 256u * 1024u;

    struct SerializedConfig {
        std::string url;
        // Without settings the client would otherwise speak plain text: TLS is the default.
        bool useSslConnection = true;
        // Paths of PEM files; a relative one is read from the data directory.
        std::string rootCertificate;
        std::string certificate;
        std::string certificateKey;
    };

    SerializedConfig development;
    SerializedConfig release;
    // Where relative certificate paths are read from.
    std::filesystem::path baseDirectory;

    // The release configuration (ToConfig).
    ClientConfig GetConfig() const override;
    // The address and TLS switch copied; with TLS on, the three texts read from their files (a file
    // that cannot be read is one error line and an empty text).
    ClientConfig ToConfig(const SerializedConfig& config) const;

    static bool ApplyOverrides(const Engine::Json& document, ClientConfigProvider& settings,
                               std::string& problem);
    // The defaults (no address, TLS on), the asset, then the data directory's file.
    static ClientConfigProvider Load(const Engine::AssetStore& store,
                                     const std::filesystem::path& dataDirectory);
};

}  // namespace UserProfilePackage
