/*
 * Turns stored endpoint settings into the ClientConfig a channel is made from. Load produces the
 * settings and sets the base directory, ApplyOverrides lays a JSON document over them, and
 * GetConfig converts the release section, reading its PEM files on each call rather than caching
 * them.
 */
#include "services/consent_social_profile/profile/client_config_provider.h"

#include <nlohmann/json.hpp>

#include "engine/io/file_system.h"
#include "engine/log/log.h"
#include "platform/device/stand_in_override_fields.h"

namespace UserProfilePackage {
namespace {

constexpr const char* kTag = "[UserProfileService]";

bool ReadConfig(const Engine::Json& document, const char* name, ClientConfigProvider::SerializedConfig& out,
                std::string& problem) {
    const auto at = document.find(name);
    // A missing section is no error and leaves the earlier values standing.
    if (at == document.end()) return true;
    if (!at->is_object()) {
        problem = std::string(name) + " is not an object";
        return false;
    }
    using Platform::StandInOverrides::ReadBool;
    using Platform::StandInOverrides::ReadText;
    // Fields are read into a copy, so a bad one halfway through leaves out untouched.
    ClientConfigProvider::SerializedConfig read = out;
    if (!ReadText(*at, "url", read.url, problem) ||
        !ReadBool(*at, "useSslConnection", read.useSslConnection, problem) ||
        !ReadText(*at, "rootCertificate", read.rootCertificate, problem) ||
        !ReadText(*at, "certificate", read.certificate, problem) ||
        !ReadText(*at, "certificateKey", read.certificateKey, problem)) {
        // The section name goes in front because both sections have the same fields and the
        // message alone would not tell which one failed.
        problem = std::string(name) + ": " + problem;
        return false;
    }
    out = read;
    return true;
}

std::string ReadPem(const std::filesystem::path& base, const std::string& path, const char* what) {
    // An empty path means the file is not configured, so it gives an empty text without an error
    // line.
    if (path.empty()) return {};
    // With a base of /data, certs/root.pem becomes /data/certs/root.pem, while an absolute path is
    // taken as it is.
    const std::filesystem::path file =
        std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : base / path;
    Engine::IoValue<std::string> text =
        Engine::FileSystem::ReadAllText(file, ClientConfigProvider::kMaxPemBytes);
    if (!text) {
        Engine::Log::Error("{} The {} cannot be read: {}", kTag, what, text.error());
        return {};
    }
    return text.value();
}

}  // namespace

ClientConfig ClientConfigProvider::GetConfig() const {
    return ToConfig(release);
}

ClientConfig ClientConfigProvider::ToConfig(const SerializedConfig& config) const {
    ClientConfig out;
    out.url = config.url;
    out.useSslConnection = config.useSslConnection;
    // With TLS off no file is touched, so bad certificate paths cause no error lines.
    if (!config.useSslConnection) return out;
    out.rootCertificate = ReadPem(baseDirectory, config.rootCertificate, "root certificate");
    out.certificate = ReadPem(baseDirectory, config.certificate, "client certificate");
    out.certificateKey = ReadPem(baseDirectory, config.certificateKey, "client key");
    return out;
}

bool ClientConfigProvider::ApplyOverrides(const Engine::Json& document, ClientConfigProvider& settings,
                                          std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    // Both sections must read well before anything is stored: a good development section is
    // dropped when release fails.
    ClientConfigProvider read = settings;
    if (!ReadConfig(document, "development", read.development, problem) ||
        !ReadConfig(document, "release", read.release, problem))
        return false;
    settings = read;
    return true;
}

ClientConfigProvider ClientConfigProvider::Load(const Engine::AssetStore& store,
                                                const std::filesystem::path& dataDirectory) {
    ClientConfigProvider loaded =
        Platform::StandInOverrides::Load<ClientConfigProvider>(store, dataDirectory, kTag, "profile client");
    // Set before the settings are handed out, because ToConfig resolves relative PEM paths against
    // it.
    loaded.baseDirectory = dataDirectory;
    return loaded;
}

}  // namespace UserProfilePackage
