#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace ProfileServer {

// One identity of a player: its platform's number and its uid there.
struct StoredIdentity {
    int32_t platform = 0;
    std::string uid;
};

struct StoredProfile {
    std::string id;
    int64_t regDate = 0;
    int64_t updateDate = 0;
};

// What one create call gives back: the profile, whether it is new, and the secret issued now.
struct IssuedProfile {
    StoredProfile profile;
    bool created = false;
    std::string secret;
};

// The local backend's profiles in SQLite (<data>/profiles.db): a profile row per player, an
// identity row per identity (each identity belongs to one profile), and only a hash of each
// profile's current secret. WAL with full syncs: a profile whose creation was answered survives
// the server being killed right after. Safe from any thread (one connection under a lock).
class ProfileStore {
public:
    static constexpr const char* kFileName = "profiles.db";

    // Null, with the reason, when the file cannot be opened or set up.
    static std::unique_ptr<ProfileStore> Open(const std::filesystem::path& dataDirectory, std::string& error);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // The profile of the first identity already known, else a new one; every identity not known
    // yet joins it. A new secret replaces the old one on every call. Throws std::runtime_error
    // when the database fails.
    IssuedProfile GetOrCreate(const std::vector<StoredIdentity>& identities, int64_t now);
    // The profile whose current secret this is.
    std::optional<StoredProfile> FindBySecret(const std::string& secret);

private:
    explicit ProfileStore(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace ProfileServer
