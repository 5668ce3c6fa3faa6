#pragma once
#include "app/profile_server/profile_store.h"
#include "profile.grpc.pb.h"

namespace ProfileServer {

// The local backend's largest request: anything larger is refused before it is read.
inline constexpr int kMaxRequestBytes = 64 * 1024;

// CreateProfile as get-or-create by identity, with a new secret on every call; InitProfile is
// not offered (UNIMPLEMENTED).
class ProfileCreateService final : public ZireVarorador::Meta::Protocol::ProfileCreateService::Service {
public:
    explicit ProfileCreateService(ProfileStore& store) : store_(store) {}
    grpc::Status CreateProfile(grpc::ServerContext* context,
                               const ZireVarorador::Meta::Protocol::DtoCreateProfileRequest* request,
                               ZireVarorador::Meta::Protocol::DtoCreateProfileResponse* response) override;

private:
    ProfileStore& store_;
};

// GetProfile for the caller whose secret the "rpc-secret-id" metadata carries; the rest is not
// offered (UNIMPLEMENTED).
class ProfileService final : public ZireVarorador::Meta::Protocol::ProfileService::Service {
public:
    explicit ProfileService(ProfileStore& store) : store_(store) {}
    grpc::Status GetProfile(grpc::ServerContext* context,
                            const ZireVarorador::Meta::Protocol::DtoGetProfileRequest* request,
                            ZireVarorador::Meta::Protocol::DtoGetProfileResponse* response) override;

private:
    ProfileStore& store_;
};

}  // namespace ProfileServer
