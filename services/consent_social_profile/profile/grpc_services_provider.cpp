#include "services/consent_social_profile/profile/grpc_services_provider.h"

#include <grpc/grpc.h>
#include <grpc/support/log.h>
#include <grpcpp/channel.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "services/consent_social_profile/profile/client_config_provider.h"

namespace UserProfilePackage {
namespace {

// The library's own tracing would print call metadata (the secret among it): it stays off
// whatever the environment asks for.
void KeepLibraryTracingOff() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Initialised once for the process first, so a later start cannot read the environment's
        // trace list again.
        grpc_init();
        grpc_tracer_set_enabled("all", 0);
        gpr_set_log_verbosity(GPR_LOG_SEVERITY_ERROR);
    });
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1" || host == "0:0:0:0:0:0:0:1") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (!host.starts_with("127.")) return false;
    int parts = 1;
    bool digit = false;
    for (char c : host.substr(4)) {
        if (c == '.') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    // "127." and three more parts.
    return digit && parts == 3;
}

grpc::ChannelArguments ChannelOptions() {
    grpc::ChannelArguments arguments;
    arguments.SetInt("grpc.keepalive_time_ms", 30000);
    arguments.SetInt("grpc.keepalive_timeout_ms", 10000);
    arguments.SetInt("grpc.keepalive_permit_without_calls", 1);
    arguments.SetInt("grpc.http2.max_pings_without_data", 0);
    arguments.SetInt("grpc.default_compression_algorithm", 2);
    arguments.SetInt("grpc.default_compression_level", 1);
    arguments.SetInt("grpc.compression_enabled", 1);
    return arguments;
}

std::shared_ptr<grpc::Channel> Create(const ClientConfig& config, std::string_view targetNameOverride) {
    KeepLibraryTracingOff();
    std::shared_ptr<grpc::ChannelCredentials> credentials;
    if (!config.useSslConnection) {
        if (!GrpcServicesProvider::IsLoopbackAddress(config.url)) {
            Engine::Log::Error(
                "{} A plain-text channel to {} is refused: the secret would travel readable; turn TLS on",
                GrpcServicesProvider::kTag, config.url);
            return nullptr;
        }
        credentials = grpc::InsecureChannelCredentials();
    } else {
        grpc::SslCredentialsOptions options;
        options.pem_root_certs = config.rootCertificate;
        if (!config.certificate.empty()) {
            options.pem_cert_chain = config.certificate;
            options.pem_private_key = config.certificateKey;
        }
        credentials = grpc::SslCredentials(options);
    }
    grpc::ChannelArguments arguments = ChannelOptions();
    if (!targetNameOverride.empty()) arguments.SetSslTargetNameOverride(std::string(targetNameOverride));
    return grpc::CreateCustomChannel(config.url, credentials, arguments);
}

}  // namespace

GrpcServicesProvider::GrpcServicesProvider(const IClientConfigProvider& provider)
    : GrpcServicesProvider(provider.GetConfig()) {}

GrpcServicesProvider::GrpcServicesProvider(const ClientConfig& config) : channel_(CreateChannel(config)) {}

GrpcServicesProvider::GrpcServicesProvider(std::shared_ptr<grpc::Channel> channel)
    : channel_(std::move(channel)) {}

GrpcServicesProvider::~GrpcServicesProvider() {
    StopWaiting();
}

void GrpcServicesProvider::StopWaiting() {
    if (stopWaiting_) stopWaiting_->store(true);
    if (waiter_.joinable()) waiter_.join();
    stopWaiting_.reset();
}

Engine::Task<void> GrpcServicesProvider::ConnectChannel() {
    if (!channel_) throw std::runtime_error("there is no channel to the profile backend");
    StopWaiting();
    Engine::TaskCompletionSource<bool> connected;
    Engine::Task<bool> answer = connected.task();
    const auto deadline = std::chrono::system_clock::now() + kConnectTimeout;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stopWaiting_ = stop;
    // The library moves a connection on only while something polls it, and a channel without calls
    // has nobody polling: a thread of the provider's own waits for the connection in short steps,
    // until it is up, the deadline passes or the provider goes. The completion brings the answer
    // back to the main thread; a provider that went is answered by nobody.
    waiter_ = std::thread([channel = channel_.get(), connected, deadline, stop]() mutable {
        grpc_connectivity_state state = channel->GetState(true);
        while (state != GRPC_CHANNEL_READY && !stop->load()) {
            const auto now = std::chrono::system_clock::now();
            if (now >= deadline) break;
            channel->WaitForStateChange(state, std::min(deadline, now + std::chrono::milliseconds(100)));
            state = channel->GetState(true);
        }
        if (!stop->load()) connected.TrySetResult(state == GRPC_CHANNEL_READY);
    });
    // Nothing of the provider is touched after the wait: it may have gone meanwhile.
    if (!co_await answer)
        throw std::runtime_error("the channel to the profile backend did not connect within 10 seconds");
    Engine::Log::Info("{} Channel connected", kTag);
}

std::shared_ptr<grpc::Channel> GrpcServicesProvider::CreateChannel(const ClientConfig& config) {
    return Create(config, {});
}

std::shared_ptr<grpc::Channel> GrpcServicesProvider::CreateChannelForTest(
    const ClientConfig& config, std::string_view targetNameOverride) {
    return Create(config, targetNameOverride);
}

bool GrpcServicesProvider::IsLoopbackAddress(std::string_view url) {
    if (url.starts_with("unix:") || url.starts_with("unix-abstract:")) return true;
    for (std::string_view scheme : {"dns:///", "dns:", "ipv4:", "ipv6:"})
        if (url.starts_with(scheme)) {
            url.remove_prefix(scheme.size());
            break;
        }
    std::string_view host = url;
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else if (const size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return IsLoopbackHost(host);
}

}  // namespace UserProfilePackage
