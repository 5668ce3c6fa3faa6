// The game against the local profile backend: the server program on a free loopback port with a
// certificate made here, and the built game run headless on a fresh data directory twice.
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/io/protected_prefs.h"
#include "profile.grpc.pb.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using AppTestSupport::GameRun;

// Binary mode keeps the bytes as they are on disk, which the key file and the searches for a
// secret depend on. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A self-signed certificate for 127.0.0.1 (and localhost) with its key, as PEM files: what a
// deployment would give the client as its trusted root and the server as its own.
void MakeCertificate(const fs::path& certificateFile, const fs::path& keyFile) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    // An ASSERT in this helper returns from the helper only: the test is marked as failed, but its
    // body goes on after the call.
    ASSERT_TRUE(key);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    // The version field counts from zero, so 2 means X.509 v3, the version that may carry the
    // extensions added below.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Valid from one hour before now to 24 hours after it, so a certificate made a moment ago is
    // already in force when the handshake checks it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // This pointer belongs to the certificate: the entry is added in place and nothing here frees
    // it. The same name then becomes the issuer, which makes the certificate self-signed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Subject and issuer are the same certificate here too. The extension builder takes what it
    // needs about either from this context.
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    for (const auto& [id, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                    std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
                                    std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
        ASSERT_NE(extension, nullptr);
        // The certificate takes its own copy, so the extension is still ours to free. The -1
        // appends it at the end.
        X509_add_ext(certificate.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field and extension set above; a later
    // change would invalidate it. The call returns the signature's length, hence the comparison
    // with 0.
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);
    FILE* out = std::fopen(certificateFile.c_str(), "w");
    ASSERT_NE(out, nullptr);
    PEM_write_X509(out, certificate.get());
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    ASSERT_NE(out, nullptr);
    // No cipher and no passphrase: the key is written unencrypted, so the server can load it
    // without a prompt.
    PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
}

// The server program, running until Stop; its output is kept.
class ServerRun {
public:
    // Blocks until the server names its port or its output ends. Listening on port 0 lets the
    // system pick a free one, so the number is known only from that line. If the server dies
    // early, port() stays 0, which the tests check before going on.
    ServerRun(const fs::path& data, const fs::path& certificate, const fs::path& key) {
        // The shell says its process id and then becomes the server.
        const std::string command = "echo $$; exec '" + std::string(BOWFOLK_PROFILE_SERVER) +
                                    "' --listen 127.0.0.1:0 --data '" + data.string() + "' --tls-cert '" +
                                    certificate.string() + "' --tls-key '" + key.string() + "' 2>&1";
        pipe_ = ::popen(command.c_str(), "r");
        if (!pipe_) return;
        char line[4096];
        while (std::fgets(line, sizeof(line), pipe_)) {
            output_ += line;
            // The first line is the shell's process id, and exec keeps that id for the server, so
            // Stop signals the server itself and not a shell around it.
            if (pid_ == 0) {
                pid_ = std::atoi(line);
                continue;
            }
            int port = 0;
            // The result is 1 only when the fixed text matched and a number followed:
            // "[ProfileServer] Listening on port 50123" gives 50123. Other lines are just kept in
            // the output.
            if (std::sscanf(line, "[ProfileServer] Listening on port %d", &port) == 1) {
                port_ = port;
                break;
            }
        }
    }
    // A test that returns early on a failed ASSERT still ends its server here; after an explicit
    // Stop this does nothing more.
    ~ServerRun() { Stop(); }

    int port() const { return port_; }
    // Stops the server and gives everything it printed.
    const std::string& Stop() {
        if (!pipe_) return output_;
        // The signal must come before the read below, which ends only when the server closes its
        // side of the pipe. The guard matters because kill with id 0 would signal the test's whole
        // process group.
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), pipe_)) > 0) output_.append(buffer, n);
        ::pclose(pipe_);
        // A null pipe marks the server as stopped, so a second Stop returns the same output
        // without signalling or closing again.
        pipe_ = nullptr;
        return output_;
    }

private:
    FILE* pipe_ = nullptr;
    int pid_ = 0;
    int port_ = 0;
    std::string output_;
};

// Gives -1 when the database cannot be opened or queried, which keeps a failure apart from an
// empty table's 0. Opening read-only means the check can neither create the file nor change it.
int CountProfiles(const fs::path& database, std::string* secretHash = nullptr) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, so it is closed on this path
        // too.
        sqlite3_close(db);
        return -1;
    }
    int count = -1;
    sqlite3_stmt* statement = nullptr;
    // Both aggregates come back in one row. With a single profile, MAX is simply that profile's
    // hash; with none it is NULL and `secretHash` is left as it was.
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*), MAX(secret_hash) FROM profiles;", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int(statement, 0);
        if (secretHash && sqlite3_column_text(statement, 1))
            *secretHash = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
    // The statement goes before the connection, since SQLite will not close a connection that
    // still has one open. Finalizing null, after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Lower-case hex, compared as text with the server's secret_hash column, so the two spellings must
// agree.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High half first: the byte 167 gives 167 >> 4 = 10, "a", then 167 & 15 = 7, so "a7".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

// The files under `root` whose bytes hold `text`.
std::vector<std::string> FilesHolding(const fs::path& root, const std::string& text) {
    // Returns paths rather than a yes or no, so a failed comparison prints where the text was
    // found. An empty `text` would match every regular file, so callers make sure it is not empty
    // first.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && ReadAll(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// The clear value of a protected preference, opened with the data directory's own key.
std::string OpenProtected(const fs::path& data, const std::string& key) {
    const nlohmann::json prefs = AppTestSupport::ReadJson(data / "prefs.json");
    const std::string stored = prefs["entries"][key]["value"].get<std::string>();
    EXPECT_TRUE(Engine::ProtectedPrefs::IsSealed(stored)) << key << " is kept in the clear";
    const std::string keyBytes = ReadAll(data / Engine::ProtectedPrefs::kKeyFile);
    Engine::ProtectedPrefs::Key slotKey{};
    // A missing key file reads as empty and ends here as well. This and a value that does not open
    // both give an empty string, which the first test rejects for both preferences.
    if (keyBytes.size() != slotKey.size()) return {};
    std::copy(keyBytes.begin(), keyBytes.end(), slotKey.begin());
    return Engine::ProtectedPrefs::Open(slotKey, key, stored).value_or(std::string());
}

TEST(ProfileBackend, TheGameCreatesOneProfileKeepsItsSecretSealedAndReusesItOnTheNextRun) {
    Engine::Testing::TempDirectory root("bowfolk-profile");
    const fs::path server = root / "server";
    const fs::path game = root / "game";
    fs::create_directories(game);
    MakeCertificate(root / "backend.pem", root / "backend.key");
    // The deployment's settings file names the trusted root; the shipped settings keep TLS on.
    std::ofstream(game / "profile_client.json")
        << R"({"release": {"useSslConnection": true, "rootCertificate": ")" +
               (root / "backend.pem").string() + R"("}})";

    // Declared after `root`, so it is destroyed before it: the server has ended before the
    // directory holding its data goes. It stays up across both game runs, so its output covers the
    // two.
    ServerRun backend(server, root / "backend.pem", root / "backend.key");
    ASSERT_GT(backend.port(), 0);
    // The port is known only once the server is up, so the address goes to the game on the command
    // line and not in the settings file written above.
    const std::string address = "127.0.0.1:" + std::to_string(backend.port());

    const GameRun first = AppTestSupport::PlayIn(game, "--profile-backend " + address + " --frames 600");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(CountProfiles(server / "profiles.db"), 1);
    const nlohmann::json prefs = AppTestSupport::ReadJson(game / "prefs.json");
    const std::string id = prefs["entries"]["ombrel_backend_id"]["value"].get<std::string>();
    EXPECT_FALSE(id.empty());
    const std::string secret = OpenProtected(game, "ombrel_backend_secret_key");
    const std::string uid = OpenProtected(game, "ombrel_install_id");
    ASSERT_FALSE(secret.empty());
    ASSERT_FALSE(uid.empty());
    std::string storedHash;
    CountProfiles(server / "profiles.db", &storedHash);
    EXPECT_EQ(storedHash, Sha256Hex(secret)) << "the secret kept is the one the server issued";

    const GameRun second = AppTestSupport::PlayIn(game, "--profile-backend " + address + " --frames 600");
    ASSERT_EQ(second.status, 0) << second.output;
    // Stopped before the output is examined, because only Stop reads what the server printed after
    // its port line.
    const std::string serverOutput = backend.Stop();
    EXPECT_EQ(CountProfiles(server / "profiles.db"), 1);
    EXPECT_EQ(AppTestSupport::ReadJson(game / "prefs.json")["entries"]["ombrel_backend_id"]["value"], id);
    EXPECT_EQ(OpenProtected(game, "ombrel_backend_secret_key"), secret)
        << "the second run asked for no new profile";
    EXPECT_NE(serverOutput.find("profile " + id + " created"), std::string::npos) << serverOutput;
    // The inner search finds the first "CreateProfile" and the outer one starts a character later,
    // so npos means there is no second. With no occurrence at all, npos + 1 wraps to 0 and the
    // result is npos too; that a profile was created is shown by the checks above.
    EXPECT_EQ(serverOutput.find("CreateProfile", serverOutput.find("CreateProfile") + 1), std::string::npos)
        << "one create call in two runs:\n"
        << serverOutput;

    // Neither the secret nor the device's uid stands anywhere readable: not in the data directory
    // (prefs, log, traces), the game's output or the server's. The server keeps only a hash of the
    // secret (it looks profiles up by uid, so those it keeps).
    EXPECT_EQ(FilesHolding(server, secret), std::vector<std::string>{});
    for (const std::string& hidden : {secret, uid}) {
        EXPECT_EQ(FilesHolding(game, hidden), std::vector<std::string>{});
        EXPECT_EQ(first.output.find(hidden), std::string::npos);
        EXPECT_EQ(second.output.find(hidden), std::string::npos);
        EXPECT_EQ(serverOutput.find(hidden), std::string::npos);
    }
}

// What the server refuses, over a channel of its own that trusts the test's certificate.
TEST(ProfileBackend, TheServerRefusesBadRequestsAndUnknownSecrets) {
    namespace Protocol = ZireVarorador::Meta::Protocol;
    Engine::Testing::TempDirectory root("bowfolk-profile");
    MakeCertificate(root / "backend.pem", root / "backend.key");
    ServerRun backend(root / "server", root / "backend.pem", root / "backend.key");
    ASSERT_GT(backend.port(), 0);
    grpc::SslCredentialsOptions tls;
    // The self-signed certificate is its own root, so the file the server presents is also the one
    // this client trusts.
    tls.pem_root_certs = ReadAll(root / "backend.pem");
    auto channel =
        grpc::CreateChannel("127.0.0.1:" + std::to_string(backend.port()), grpc::SslCredentials(tls));
    auto create = Protocol::ProfileCreateService::NewStub(channel);
    auto profiles = Protocol::ProfileService::NewStub(channel);

    auto device = [](const std::string& uid) {
        Protocol::DtoIdentity identity;
        identity.set_platform_name(Protocol::DtoIdentity::DEVICE);
        identity.set_uid(uid);
        return identity;
    };
    // Left without any identity, unlike the next request, which has one whose uid is empty.
    Protocol::DtoCreateProfileRequest empty;
    Protocol::DtoCreateProfileRequest emptyUid;
    *emptyUid.add_identities() = device("");
    // The uid alone is 70 * 1024 = 71680 bytes, past 64 KiB = 65536 before the rest of the message
    // is counted.
    Protocol::DtoCreateProfileRequest oversize;
    *oversize.add_identities() = device(std::string(70 * 1024, 'u'));
    Protocol::DtoCreateProfileRequest good;
    *good.add_identities() = device("uid-1");
    const struct {
        const char* what;
        const Protocol::DtoCreateProfileRequest* request;
        grpc::StatusCode code;
    } cases[] = {{"no identity", &empty, grpc::StatusCode::INVALID_ARGUMENT},
                 {"an empty uid", &emptyUid, grpc::StatusCode::INVALID_ARGUMENT},
                 {"over 64 KiB", &oversize, grpc::StatusCode::RESOURCE_EXHAUSTED},
                 {"a device", &good, grpc::StatusCode::OK}};
    std::string secret;
    for (const auto& c : cases) {
        // A client context serves one call only, so each case makes its own. The deadline turns a
        // server that never answers into a failed comparison after ten seconds.
        grpc::ClientContext context;
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        Protocol::DtoCreateProfileResponse response;
        EXPECT_EQ(create->CreateProfile(&context, *c.request, &response).error_code(), c.code) << c.what;
        if (c.code == grpc::StatusCode::OK) secret = response.secret_key();
    }
    // The rest needs a real secret: the table below sends it, and the last check would find an
    // empty string in any output.
    ASSERT_FALSE(secret.empty());

    // The last row points into `secret`, which therefore must not change while the table is in
    // use.
    const struct {
        const char* what;
        const char* secret;  // null: no metadata
        grpc::StatusCode code;
    } reads[] = {{"no secret", nullptr, grpc::StatusCode::UNAUTHENTICATED},
                 {"an unknown secret", "not-issued", grpc::StatusCode::UNAUTHENTICATED},
                 {"the issued secret", secret.c_str(), grpc::StatusCode::OK}};
    for (const auto& c : reads) {
        grpc::ClientContext context;
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
        // Null sends no such metadata at all, while "not-issued" sends a well-formed but unknown
        // value; both must end as UNAUTHENTICATED.
        if (c.secret) context.AddMetadata("rpc-secret-id", c.secret);
        Protocol::DtoGetProfileResponse response;
        EXPECT_EQ(profiles->GetProfile(&context, {}, &response).error_code(), c.code) << c.what;
    }
    grpc::ClientContext context;
    Protocol::DtoCreateProfileResponse unused;
    EXPECT_EQ(create->InitProfile(&context, {}, &unused).error_code(), grpc::StatusCode::UNIMPLEMENTED);
    // By now the server has both issued this secret and received it back, so its full output is
    // searched for it.
    EXPECT_EQ(backend.Stop().find(secret), std::string::npos);
}

// The same game with neither the address argument nor a settings file. No stored secret and no key
// file show that nothing was sealed.
TEST(ProfileBackend, WithoutAnEndpointNothingIsBuilt) {
    Engine::Testing::TempDirectory root("bowfolk-profile");
    const GameRun run = AppTestSupport::PlayIn(root.path(), "--frames 300");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json prefs = AppTestSupport::ReadJson(root / "prefs.json");
    EXPECT_FALSE(prefs["entries"].contains("ombrel_backend_secret_key"));
    EXPECT_FALSE(fs::exists(root.path() / Engine::ProtectedPrefs::kKeyFile));
    // The log line shows that the starter ran and decided against a client, which the missing
    // files alone would not prove.
    EXPECT_NE(ReadAll(root / "bowfolk.log")
                  .find("[ProfileBackendStarter] No profile backend is configured; the profile client is not "
                        "started"),
              std::string::npos);
}

}  // namespace
