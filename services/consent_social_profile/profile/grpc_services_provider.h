#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>

#include "engine/routines/task.h"
#include "services/consent_social_profile/profile/client_config.h"

namespace grpc {
class Channel;
}

namespace UserProfilePackage {

class IClientConfigProvider;

// The one channel to the profile backend and the one client of each of its services over it.
// Log lines carry the tag "[GRPC services provider]".
class GrpcServicesProvider {
public:
    static constexpr const char* kTag = "[GRPC services provider]";
    static constexpr std::chrono::seconds kConnectTimeout{10};

    explicit GrpcServicesProvider(const IClientConfigProvider& provider);
    explicit GrpcServicesProvider(const ClientConfig& config);
    // A null channel (one CreateChannel refused) makes every ConnectChannel fail.
    explicit GrpcServicesProvider(std::shared_ptr<grpc::Channel> channel);
    // Stops and joins the connection's waiting thread, so the channel never ends on it after the
    // provider (a channel the library tears down while the process exits frees its queues twice).
    ~GrpcServicesProvider();
    GrpcServicesProvider(const GrpcServicesProvider&) = delete;
    GrpcServicesProvider& operator=(const GrpcServicesProvider&) = delete;

    const std::shared_ptr<grpc::Channel>& Channel() const { return channel_; }

    // The client of a protocol service (a generated Stub), made over the channel on first use.
    template <typename Client>
    std::shared_ptr<Client> GetServiceClient() {
        auto& stored = services_[std::type_index(typeid(Client))];
        if (!stored) stored = std::make_shared<Client>(channel_);
        return std::static_pointer_cast<Client>(stored);
    }

    // Completes once the channel is connected; fails with a runtime error when kConnectTimeout of
    // real time passes first (or there is no channel).
    Engine::Task<void> ConnectChannel();

    // The channel to config.url: plain text with TLS off, which is refused (null, one error line)
    // for any address but this machine's own, since the secret would travel readable; TLS checks
    // the backend's certificate and name against rootCertificate (the system's roots when empty)
    // and presents certificate and certificateKey when both are given.
    static std::shared_ptr<grpc::Channel> CreateChannel(const ClientConfig& config);
    // Only a test backend with a certificate for another name needs this: the name TLS checks the
    // certificate against, instead of the address's host.
    static std::shared_ptr<grpc::Channel> CreateChannelForTest(const ClientConfig& config,
                                                               std::string_view targetNameOverride);
    // True for an address on this machine: localhost, 127.0.0.0/8, ::1 or a Unix socket, with or
    // without a scheme ("dns:///", "ipv4:", "ipv6:").
    static bool IsLoopbackAddress(std::string_view url);

private:
    void StopWaiting();

    std::shared_ptr<grpc::Channel> channel_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::shared_ptr<std::atomic<bool>> stopWaiting_;
    std::thread waiter_;
};

}  // namespace UserProfilePackage
