// bowfolk-profile-server: a local profile backend to play against. It answers the profile
// protocol's CreateProfile (get-or-create by identity) and GetProfile (by the caller's secret);
// every other procedure answers UNIMPLEMENTED. Profiles live in <data>/profiles.db.
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/profile_server/profile_services.h"
#include "identity.grpc.pb.h"
#include "pg/pg_identity.grpc.pb.h"
#include "pg/pg_profile.grpc.pb.h"

namespace {

// Replaces what out held with the raw bytes of the file. False means the file could not be opened,
// which is also what an empty path leads to.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listen = "127.0.0.1:50051";
    std::string data = "profile-server-data";
    std::string tlsCertificate;
    std::string tlsKey;
    CLI::App cli{"bowfolk-profile-server: a local profile backend"};
    cli.add_option("--listen", listen, "Address to listen on, host:port (port 0 picks a free one)");
    cli.add_option("--data", data, "Folder of the profiles database (profiles.db)");
    cli.add_option("--tls-cert", tlsCertificate, "PEM certificate chain: serve TLS instead of plain text");
    cli.add_option("--tls-key", tlsKey, "PEM private key of --tls-cert");
    // Returns from main here on a bad option or on --help, before a file, port or thread is
    // touched.
    CLI11_PARSE(cli, argc, argv);

    // Stopped by SIGINT or SIGTERM: blocked before the library starts any thread (its credentials
    // start some), and awaited by one thread of ours.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so both signals stay blocked in each thread started later and
    // neither can end the process before sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::shared_ptr<grpc::ServerCredentials> credentials = grpc::InsecureServerCredentials();
    // Either option alone leads in here. With only --tls-cert given, the key path is empty, its
    // read fails and the program ends with 1 instead of falling back to plain text.
    if (!tlsCertificate.empty() || !tlsKey.empty()) {
        grpc::SslServerCredentialsOptions::PemKeyCertPair pair;
        if (!ReadFile(tlsCertificate, pair.cert_chain) || !ReadFile(tlsKey, pair.private_key)) {
            std::fprintf(stderr,
                         "[ProfileServer] --tls-cert and --tls-key must both name readable PEM files\n");
            return 1;
        }
        grpc::SslServerCredentialsOptions options;
        options.pem_key_cert_pairs.push_back(std::move(pair));
        credentials = grpc::SslServerCredentials(options);
    }

    std::string error;
    std::unique_ptr<ProfileServer::ProfileStore> store = ProfileServer::ProfileStore::Open(data, error);
    if (!store) {
        std::fprintf(stderr, "[ProfileServer] %s\n", error.c_str());
        return 1;
    }
    // Both services keep a reference to this one store, so it is declared before them and
    // destroyed after them.
    ProfileServer::ProfileCreateService create(*store);
    ProfileServer::ProfileService profiles(*store);
    ZireVarorador::Meta::Protocol::IdentityService::Service identities;
    ZireVarorador::Meta::Protocol::Pg::PgProfileCreateService::Service pgCreate;
    ZireVarorador::Meta::Protocol::Pg::PgProfileService::Service pgProfiles;
    ZireVarorador::Meta::Protocol::Pg::PgIdentityService::Service pgIdentities;

    int port = 0;
    grpc::ServerBuilder builder;
    builder.AddListeningPort(listen, credentials, &port);
    builder.SetMaxReceiveMessageSize(ProfileServer::kMaxRequestBytes);
    builder.RegisterService(&create);
    builder.RegisterService(&profiles);
    builder.RegisterService(&identities);
    builder.RegisterService(&pgCreate);
    builder.RegisterService(&pgProfiles);
    builder.RegisterService(&pgIdentities);
    // Declared after the services it calls, so it is destroyed before them.
    std::unique_ptr<grpc::Server> server = builder.BuildAndStart();
    if (!server || port == 0) {
        std::fprintf(stderr, "[ProfileServer] Cannot listen on %s\n", listen.c_str());
        return 1;
    }
    std::printf("[ProfileServer] Listening on port %d (%s), profiles in %s/%s\n", port,
                tlsCertificate.empty() ? "plain text" : "TLS", data.c_str(),
                ProfileServer::ProfileStore::kFileName);
    // Output to a pipe is buffered, so without the flush a program waiting for this line to learn
    // the port would not see it yet.
    std::fflush(stdout);

    // An ordinary thread may block in Shutdown, which a signal handler must not do. It holds
    // server by reference, so it has to be joined before server is destroyed.
    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server->Shutdown();
    });
    server->Wait();
    stopper.join();
    std::printf("[ProfileServer] Stopped\n");
    return 0;
}
