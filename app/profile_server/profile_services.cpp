/*
 * Turns the two profile calls into store operations and the store's results into protocol
 * messages. CreateProfile checks the whole request, lets the store find or create the profile, and
 * hands out a new secret; GetProfile later takes that secret from the call's metadata and looks
 * the profile up by it. Neither service has state of its own beyond the reference to the shared
 * store. Exceptions from the store end here and become INTERNAL.
 */
#include "app/profile_server/profile_services.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace ProfileServer {
namespace {

namespace Protocol = ZireVarorador::Meta::Protocol;

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Fill(const StoredProfile& stored, Protocol::DtoBaseProfile& profile) {
    profile.set_id(stored.id);
    profile.set_reg_date(stored.regDate);
    profile.set_update_date(stored.updateDate);
}

}  // namespace

grpc::Status ProfileCreateService::CreateProfile(grpc::ServerContext*,
                                                 const Protocol::DtoCreateProfileRequest* request,
                                                 Protocol::DtoCreateProfileResponse* response) {
    if (request->identities().empty())
        return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "the request names no identity");
    std::vector<StoredIdentity> identities;
    // Every identity is checked before the store is called, so a request with one empty uid among
    // several changes nothing.
    for (const Protocol::DtoIdentity& identity : request->identities()) {
        if (identity.uid().empty())
            return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "an identity has an empty uid");
        identities.push_back({static_cast<int32_t>(identity.platform_name()), identity.uid()});
    }
    try {
        // One reading of the clock serves both the stored dates and the server timestamp, so for
        // this call update_date and the timestamp are equal.
        const int64_t now = NowSeconds();
        const IssuedProfile issued = store_.GetOrCreate(identities, now);
        response->set_secret_key(issued.secret);
        Fill(issued.profile, *response->mutable_profile());
        response->set_server_timestamp(now);
        // Neither the secret nor a uid is printed: only the profile and how many identities.
        std::printf("[ProfileCreateService] CreateProfile: profile %s %s for %zu identities\n",
                    issued.profile.id.c_str(), issued.created ? "created" : "found", identities.size());
        std::fflush(stdout);
        return grpc::Status::OK;
    } catch (const std::exception& e) {
        // The cause goes to stderr only; the client gets a fixed text without database details.
        std::fprintf(stderr, "[ProfileCreateService] CreateProfile failed: %s\n", e.what());
        return grpc::Status(grpc::StatusCode::INTERNAL, "the profile store failed");
    }
}

grpc::Status ProfileService::GetProfile(grpc::ServerContext* context, const Protocol::DtoGetProfileRequest*,
                                        Protocol::DtoGetProfileResponse* response) {
    const auto& metadata = context->client_metadata();
    // gRPC delivers metadata keys in lower case, so the name looked up has to be lower case too.
    const auto secret = metadata.find("rpc-secret-id");
    if (secret == metadata.end() || secret->second.empty())
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "the call carries no secret");
    try {
        // The metadata value is a view that need not end in a zero byte, so the string is built
        // from pointer and length.
        const auto profile = store_.FindBySecret(std::string(secret->second.data(), secret->second.size()));
        if (!profile) return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "the secret is not known");
        Fill(*profile, *response->mutable_profile());
        return grpc::Status::OK;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[ProfileService] GetProfile failed: %s\n", e.what());
        return grpc::Status(grpc::StatusCode::INTERNAL, "the profile store failed");
    }
}

}  // namespace ProfileServer
