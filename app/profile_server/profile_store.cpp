/*
 * Keeps profiles, their identities and the hashes of their secrets in one SQLite connection that
 * the store owns. Open creates the folder, the file and the tables, and gives out a store only
 * when all the setup statements succeeded. GetOrCreate does its lookup, its writes and its
 * read-back in one transaction, and FindBySecret finds the row by hashing the secret it is given.
 * Both hold the same mutex for their whole run. The helpers turn SQLite error codes into
 * exceptions and finalize statements automatically.
 */
#include "app/profile_server/profile_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace ProfileServer {
namespace {

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The high half of the byte comes first: 0xaf gives 'a' and then 'f', and 0x05 gives "05",
        // so the result has exactly two digits per byte.
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return out;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // Any result but 1 means the bytes must not be used, so no id or secret is made from them.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1)
        throw std::runtime_error("the random source failed");
    return Hex(raw.data(), raw.size());
}

// Only a hash of a secret is kept: a copy of the database lets nobody in.
std::string SecretHash(const std::string& secret) {
    // The buffer has room for the largest digest; length then says how much was written. SHA-256
    // writes 32 bytes, so the result has 64 hex digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, length);
}

// Finalizes a statement when its owner goes out of scope, also when an exception passes through.
// An open statement would keep sqlite3_close from closing the connection.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
    return Statement(statement);
}

void Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite's allocator, so it is copied before it is freed and the
        // throw uses the copy.
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("SQLite: " + text);
    }
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call. Callers pass temporaries such
    // as SecretHash(...), which are gone before the statement is stepped.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// For statements that return no rows: anything but SQLITE_DONE, a row included, is thrown as an
// error.
void Step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
}

// SQLite's pointer is valid only until the statement moves on or is finalized, so the text is
// copied out. SQL NULL becomes an empty string.
std::string Column(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// UNIQUE on secret_hash also gives the index that FindBySecret searches. The key (platform, uid)
// lets an identity belong to one profile only, while the same uid may occur on two platforms.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS profiles (
  id TEXT PRIMARY KEY,
  secret_hash TEXT NOT NULL UNIQUE,
  reg_date INTEGER NOT NULL,
  update_date INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS identities (
  platform INTEGER NOT NULL,
  uid TEXT NOT NULL,
  profile_id TEXT NOT NULL REFERENCES profiles(id),
  PRIMARY KEY (platform, uid)
);
)sql";

}  // namespace

std::unique_ptr<ProfileStore> ProfileStore::Open(const std::filesystem::path& dataDirectory,
                                                 std::string& error) {
    std::error_code ignored;
    // A failure here is not reported by itself: if the folder is missing, opening the file fails
    // next and gives the reason.
    std::filesystem::create_directories(dataDirectory, ignored);
    sqlite3* db = nullptr;
    const std::string file = (dataDirectory / kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. It carries the error text, so
        // it is read first and closed after; closing null does nothing.
        error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection, so the early return below closes it through the
    // destructor.
    std::unique_ptr<ProfileStore> store(new ProfileStore(db));
    try {
        // Waits up to 5000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db, 5000);
        Execute(db, "PRAGMA journal_mode=WAL;");
        Execute(db, "PRAGMA synchronous=FULL;");
        // SQLite applies this setting per connection, so it has to be made at each open for the
        // REFERENCES clause to be enforced.
        Execute(db, "PRAGMA foreign_keys=ON;");
        Execute(db, kSchema);
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
    return store;
}

ProfileStore::~ProfileStore() {
    sqlite3_close(db_);
}

IssuedProfile ProfileStore::GetOrCreate(const std::vector<StoredIdentity>& identities, int64_t now) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes the write lock before the lookup, so no other connection can add the same identity
    // between the SELECT and the INSERT. It stands outside the try because a failed BEGIN leaves
    // nothing to roll back.
    Execute(db_, "BEGIN IMMEDIATE;");
    try {
        IssuedProfile issued;
        Statement find = Prepare(db_, "SELECT profile_id FROM identities WHERE platform = ?1 AND uid = ?2;");
        for (const StoredIdentity& identity : identities) {
            // A statement that has been stepped must be reset before it accepts new bindings.
            sqlite3_reset(find.get());
            sqlite3_bind_int(find.get(), 1, identity.platform);
            BindText(find.get(), 2, identity.uid);
            // The order of the request decides. If A belongs to P1 and B to P2, then A, B gives
            // P1, and B, A gives P2.
            if (sqlite3_step(find.get()) == SQLITE_ROW) {
                issued.profile.id = Column(find.get(), 0);
                break;
            }
        }
        issued.secret = RandomHex(32);
        // Ids made here have 32 hex digits, so an empty id means that the loop found no identity.
        if (issued.profile.id.empty()) {
            issued.created = true;
            issued.profile.id = RandomHex(16);
            // ?3 is used twice, so a new profile starts with equal registration and update dates.
            Statement insert = Prepare(
                db_,
                "INSERT INTO profiles (id, secret_hash, reg_date, update_date) VALUES (?1, ?2, ?3, ?3);");
            BindText(insert.get(), 1, issued.profile.id);
            BindText(insert.get(), 2, SecretHash(issued.secret));
            sqlite3_bind_int64(insert.get(), 3, now);
            Step(db_, insert.get());
        } else {
            Statement update =
                Prepare(db_, "UPDATE profiles SET secret_hash = ?2, update_date = ?3 WHERE id = ?1;");
            BindText(update.get(), 1, issued.profile.id);
            BindText(update.get(), 2, SecretHash(issued.secret));
            sqlite3_bind_int64(update.get(), 3, now);
            Step(db_, update.get());
        }
        // OR IGNORE passes over identities already stored, including repeats within one request.
        // One that belongs to another profile stays there; it is not moved.
        Statement join =
            Prepare(db_, "INSERT OR IGNORE INTO identities (platform, uid, profile_id) VALUES (?1, ?2, ?3);");
        for (const StoredIdentity& identity : identities) {
            sqlite3_reset(join.get());
            sqlite3_bind_int(join.get(), 1, identity.platform);
            BindText(join.get(), 2, identity.uid);
            BindText(join.get(), 3, issued.profile.id);
            Step(db_, join.get());
        }
        // Read back because, for a profile that was found, the registration date is known only to
        // the database.
        Statement read = Prepare(db_, "SELECT reg_date, update_date FROM profiles WHERE id = ?1;");
        BindText(read.get(), 1, issued.profile.id);
        if (sqlite3_step(read.get()) == SQLITE_ROW) {
            issued.profile.regDate = sqlite3_column_int64(read.get(), 0);
            issued.profile.updateDate = sqlite3_column_int64(read.get(), 1);
        }
        // read, and find after a hit, stopped on a row and still count as running. They are
        // finalized first so that no read stays open past the COMMIT.
        read.reset();
        find.reset();
        join.reset();
        Execute(db_, "COMMIT;");
        return issued;
    } catch (...) {
        // Also reached when COMMIT fails. The result of the rollback is ignored so that the caller
        // gets the first error.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
}

std::optional<StoredProfile> ProfileStore::FindBySecret(const std::string& secret) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement find = Prepare(db_, "SELECT id, reg_date, update_date FROM profiles WHERE secret_hash = ?1;");
    // Each create call overwrites the hash, so a secret issued earlier for the same profile no
    // longer matches a row.
    BindText(find.get(), 1, SecretHash(secret));
    if (sqlite3_step(find.get()) != SQLITE_ROW) return std::nullopt;
    StoredProfile profile;
    profile.id = Column(find.get(), 0);
    profile.regDate = sqlite3_column_int64(find.get(), 1);
    profile.updateDate = sqlite3_column_int64(find.get(), 2);
    return profile;
}

}  // namespace ProfileServer
