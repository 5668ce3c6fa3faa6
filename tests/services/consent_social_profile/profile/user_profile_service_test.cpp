/*
 * Runs the profile service against a real gRPC server inside the test's process, with credentials
 * kept in memory and a reachability answer set by hand. A test builds a backend with a chosen
 * answer, makes a service for its address, starts an initialization and runs world frames until
 * the task ends. Requests are handled on gRPC's threads while results come back through the main
 * thread's queue, so without frames no answer arrives. The backend counts its calls, which is how
 * the tests tell a new profile from a reused one.
 */
#include "services/consent_social_profile/profile/user_profile_service.h"

#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_queue.h"
#include "platform/device/i_reachability.h"
#include "profile.grpc.pb.h"
#include "services/consent_social_profile/profile/defaults.h"
#include "services/consent_social_profile/profile/grpc_services_provider.h"
#include "services/consent_social_profile/profile/network_reachability_handler.h"
#include "services/consent_social_profile/profile/profile_provider.h"

namespace {

namespace Protocol = ZireVarorador::Meta::Protocol;
using Engine::LogLevel;
using UserProfilePackage::ClientConfig;
using UserProfilePackage::Defaults;
using UserProfilePackage::GrpcServicesProvider;
using UserProfilePackage::InitializationStatus;
using UserProfilePackage::IProfileProvider;
using UserProfilePackage::NetworkReachabilityHandler;
using UserProfilePackage::UserProfileService;

// The failed login test expects the first four characters of this in the log and the whole of it
// nowhere, so that test has to change along with it.
constexpr const char* kDeviceId = "7d1c5e3a-0b7e-4f55-9a39-16c0de5e11a1";

// Keeps the credentials in public strings, so a test can set them before the service starts and
// read what was stored afterwards, without going through the interface.
class MemoryProfile final : public IProfileProvider {
public:
    const std::string& SecretKey() const override { return secret; }
    void SetSecretKey(std::string value) override { secret = std::move(value); }
    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
    std::string secret;
    std::string id;
};

// The answer is read anew on each call, so a test goes offline or online by assigning to it.
class FixedReachability final : public ::Platform::IReachability {
public:
    ::Platform::NetworkReachability internetReachability() override { return answer; }
    ::Platform::NetworkReachability answer = ::Platform::NetworkReachability::ReachableViaLocalAreaNetwork;
};

// A backend in the test's process on a free loopback port; each test says how it answers.
class FakeBackend final : public Protocol::ProfileCreateService::Service {
public:
    using Answer = std::function<grpc::Status(const Protocol::DtoCreateProfileRequest&,
                                              Protocol::DtoCreateProfileResponse&)>;

    // Registers this object with the server, so the handler can run as soon as the server starts.
    // The answer is already in place by then, because members are initialized before the body
    // runs.
    explicit FakeBackend(Answer answer) : answer_(std::move(answer)) {
        grpc::ServerBuilder builder;
        // Port 0 lets the system choose a free port, so tests running side by side don't collide.
        // The chosen number is written to port_ when the server starts, so address() is right only
        // after that.
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port_);
        builder.RegisterService(this);
        server_ = builder.BuildAndStart();
    }
    // The release must come first. Shutdown cancels open calls at its deadline but still waits for
    // their handlers to return, and a silent handler sleeps until it is released, so the other
    // order would hang. Once Shutdown returns, no handler uses the members about to be destroyed.
    ~FakeBackend() override {
        Release();
        server_->Shutdown(std::chrono::system_clock::now());
    }
    // Runs on one of the server's threads, possibly several at a time, so whatever it shares with
    // the test is atomic or guarded by the mutex.
    grpc::Status CreateProfile(grpc::ServerContext*, const Protocol::DtoCreateProfileRequest* request,
                               Protocol::DtoCreateProfileResponse* response) override {
        // Counted before anything else, so a call that is never answered counts too.
        calls.fetch_add(1);
        {
            // The request belongs to the library and ends with the call, so it is copied. The lock
            // is dropped at the end of this block, which keeps the answer function from running
            // under it.
            std::lock_guard<std::mutex> lock(mutex_);
            lastRequest_ = *request;
        }
        if (silent) {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate covers a release that came before the wait began, as well as wakeups
            // without cause. Waiting gives up the mutex, so Release() and lastRequest() still get
            // through.
            released_.wait(lock, [this] { return release_; });
            return grpc::Status(grpc::StatusCode::CANCELLED, "released");
        }
        return answer_(*request, *response);
    }
    // Lets go of every waiting handler. The flag is never cleared, so later silent calls return at
    // once instead of waiting.
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }
    // Returns a copy made under the lock, so the test can read it while another call arrives.
    Protocol::DtoCreateProfileRequest lastRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequest_;
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    std::atomic<int> calls{0};
    // Not guarded, so set it before the first call is made.
    bool silent = false;

private:
    Answer answer_;
    int port_ = 0;
    std::unique_ptr<grpc::Server> server_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    Protocol::DtoCreateProfileRequest lastRequest_;
};

// The strings are captured by value, since the answer is used long after this function returns. An
// empty id still creates the profile message in the response, so the service sees a profile
// without an id and not a missing profile.
FakeBackend::Answer Issuing(std::string secret, std::string id) {
    return
        [secret, id](const Protocol::DtoCreateProfileRequest&, Protocol::DtoCreateProfileResponse& response) {
            response.set_secret_key(secret);
            response.mutable_profile()->set_id(id);
            return grpc::Status::OK;
        };
}

// The world is declared before the queue, which is a reference into it. Tests that loop over cases
// replace the defaults and the profile for each case, so nothing stored by one case reaches the
// next.
struct ProfileServiceTest : testing::Test {
    Engine::World world;
    // The main thread's dispatcher, which brings the answers of the library's threads back.
    Engine::MainThreadQueue& queue = world.GetOrCreateSystem<Engine::MainThreadQueue>();
    Defaults defaults;
    std::shared_ptr<FixedReachability> device = std::make_shared<FixedReachability>();
    std::shared_ptr<MemoryProfile> profile = std::make_shared<MemoryProfile>();

    // Hands over the profile the fixture holds at this moment, so a test that wants another one
    // must replace it before calling. The defaults are passed as a plain pointer and must outlive
    // the service, which they do as a fixture member.
    std::shared_ptr<UserProfileService> Service(const std::string& url) {
        ClientConfig config;
        config.url = url;
        UserProfileService::Environment environment;
        environment.defaults = &defaults;
        environment.reachability = std::make_shared<NetworkReachabilityHandler>(world, device);
        environment.applicationVersion = "1.2.3";
        environment.deviceUniqueIdentifier = [] { return std::string(kDeviceId); };
        return UserProfileService::Create(config, std::move(environment), profile);
    }
    // Frames until the task ends; the network runs on the library's threads meanwhile.
    template <typename T>
    void RunUntilDone(const Engine::Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(30)) {
        // The steady clock is not moved by changes of the system time. The limit turns an answer
        // that never comes into a failure instead of a hang.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
            world.Frame();
            // Gives the network threads a chance to run between frames that have nothing to do.
            std::this_thread::yield();
        }
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(task.IsCompleted());
    }
};

TEST_F(ProfileServiceTest, TwoInitializationsAtOnceMakeOneProfileAndShareTheStatus) {
    FakeBackend backend(Issuing("secret-1", "profile-1"));
    auto service = Service(backend.address());
    Engine::Task<InitializationStatus> first = service->Initialize();
    // No frame has run since the first call, so that attempt is still open and this one has to
    // join it.
    Engine::Task<InitializationStatus> second = service->Initialize();
    RunUntilDone(first);
    RunUntilDone(second);
    EXPECT_EQ(backend.calls.load(), 1);
    // Both callers get the same outcome, including that an account was created, although only one
    // request was sent.
    for (const auto* task : {&first, &second}) {
        EXPECT_TRUE(task->Result().IsSuccess);
        EXPECT_TRUE(task->Result().WasAccountCreated);
    }
    EXPECT_EQ(profile->secret, "secret-1");
    EXPECT_EQ(service->UserProfileId(), "profile-1");
    const Protocol::DtoCreateProfileRequest request = backend.lastRequest();
    ASSERT_EQ(request.identities_size(), 1);
    EXPECT_EQ(request.identities(0).platform_name(), Protocol::DtoIdentity::DEVICE);
    EXPECT_EQ(request.identities(0).uid(), kDeviceId);
    // Initialised: success at once, and the backend is not asked again.
    Engine::Task<InitializationStatus> again = service->Initialize();
    // No frames are run here, so the task must be complete on return. WasAccountCreated is false
    // this time because this call created nothing.
    EXPECT_TRUE(again.IsCompleted() && again.Result().IsSuccess && !again.Result().WasAccountCreated);
    EXPECT_EQ(backend.calls.load(), 1);
}

TEST_F(ProfileServiceTest, KeptCredentialsNeedNoNewProfileButASecretAloneDoes) {
    struct Case {
        const char* secret;
        const char* id;
        int calls;
    };
    // Only a secret and an id together count as kept credentials. With either one missing the
    // backend is asked once, and the row's remaining value is replaced: kept with no id ends as
    // new-secret and new-id.
    const Case cases[] = {{"kept", "kept-id", 0}, {"kept", "", 1}, {"", "kept-id", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secret) + "/" + c.id);
        Defaults fresh;
        defaults = fresh;
        // Replaced rather than cleared, and before Service() is called, since the service is given
        // the object held at that time.
        profile = std::make_shared<MemoryProfile>();
        profile->secret = c.secret;
        profile->id = c.id;
        FakeBackend backend(Issuing("new-secret", "new-id"));
        auto service = Service(backend.address());
        Engine::Task<InitializationStatus> status = service->Initialize();
        RunUntilDone(status);
        EXPECT_TRUE(status.Result().IsSuccess);
        EXPECT_EQ(backend.calls.load(), c.calls);
        EXPECT_EQ(profile->secret, c.calls ? "new-secret" : c.secret);
        EXPECT_EQ(profile->id, c.calls ? "new-id" : c.id);
    }
}

// Bad answers store nothing, and the failed login names the device without its uid.
TEST_F(ProfileServiceTest, AFailedCreateKeepsNothingAndLogsNoUid) {
    struct Case {
        const char* what;
        FakeBackend::Answer answer;
    };
    // The first two calls succeed at the gRPC level but lack half of the credentials, so the
    // content has to be checked too. The third fails as a call.
    const Case cases[] = {
        {"no profile id", Issuing("secret", "")},
        {"no secret", Issuing("", "id")},
        {"refused",
         [](const Protocol::DtoCreateProfileRequest&, Protocol::DtoCreateProfileResponse&) {
             return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "no");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defaults = Defaults();
        profile = std::make_shared<MemoryProfile>();
        FakeBackend backend(c.answer);
        auto service = Service(backend.address());
        // Starts capturing before the attempt, so everything it logs is searched for the uid
        // below.
        Engine::LogCapture log;
        Engine::Task<InitializationStatus> status = service->Initialize();
        RunUntilDone(status);
        EXPECT_TRUE(status.Result().IsError);
        EXPECT_FALSE(service->IsInitialized());
        // In the first two cases one half did arrive, and it must not be stored without the other.
        EXPECT_TRUE(profile->secret.empty());
        EXPECT_TRUE(profile->id.empty());
        EXPECT_TRUE(log.ContainsFragment(
            LogLevel::Error, "[UserProfileService] Login attempt failed. Identities:\nDevice - 7d1c"));
        // Goes through entries of every level, not just the error above, since the uid must not
        // appear in any of them.
        for (const Engine::LogEntry& entry : log.Entries())
            EXPECT_EQ(entry.text.find(kDeviceId), std::string::npos);
    }
}

TEST_F(ProfileServiceTest, ASilentBackendEndsAtTheDeadlineAndALaterAttemptTriesAgain) {
    FakeBackend backend(Issuing("secret", "id"));
    backend.silent = true;
    auto service = Service(backend.address());
    // Kept short so that the deadline ends the call: the backend itself doesn't answer until it is
    // destroyed. The 10 second limit on the frames leaves ample room above these 300 ms.
    service->SetCreateProfileDeadline(std::chrono::milliseconds(300));
    Engine::LogCapture log;
    Engine::Task<InitializationStatus> status = service->Initialize();
    RunUntilDone(status, std::chrono::seconds(10));
    EXPECT_TRUE(status.Result().IsError);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "status 4"));  // DEADLINE_EXCEEDED
    EXPECT_EQ(backend.calls.load(), 1);
    Engine::Task<InitializationStatus> retry = service->Initialize();
    EXPECT_FALSE(retry.IsCompleted()) << "a failed attempt leaves the service idle, not initialised";
    RunUntilDone(retry, std::chrono::seconds(10));
    // The first handler is still asleep in the backend when the second call arrives, because the
    // client's deadline doesn't wake it. Both are let go when the backend is destroyed.
    EXPECT_EQ(backend.calls.load(), 2);
}

TEST_F(ProfileServiceTest, PlainTextToAnotherMachineIsRefused) {
    Engine::LogCapture log;
    auto service = Service("10.0.0.1:443");
    // Making the service already set up the provider, so the refusal shows before any attempt. The
    // error count is taken here, ahead of Initialize(), which may log errors of its own.
    EXPECT_EQ(defaults.ServicesProvider()->Channel(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(
        LogLevel::Error, "[GRPC services provider] A plain-text channel to 10.0.0.1:443 is refused"));
    Engine::Task<InitializationStatus> status = service->Initialize();
    RunUntilDone(status);
    EXPECT_TRUE(status.Result().IsError);
    // The missing channel comes back as a failed status that carries an exception; the task itself
    // still completes normally.
    EXPECT_TRUE(status.Result().Exception);
}

TEST(GrpcServicesProviderAddress, OnlyThisMachinesAddressesCountAsLoopback) {
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"127.0.0.1:50051", true},       {"localhost:1", true},        {"[::1]:443", true},
        {"dns:///localhost:80", true},   {"ipv4:127.1.2.3:9", true},   {"unix:/tmp/socket", true},
        {"10.0.0.1:443", false},         {"example.com:443", false},   {"127.0.0.1.example.com:1", false},
        {"localhost.evil.org:1", false}, {"[2001:db8::1]:443", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GrpcServicesProvider::IsLoopbackAddress(c.url), c.loopback) << c.url;
}

TEST_F(ProfileServiceTest, MetadataFollowsTheCurrentSecret) {
    // No backend listens for this test; building metadata needs no connection.
    auto service = Service("127.0.0.1:1");
    using Metadata = UserProfilePackage::CallMetadata;
    const auto before = service->Metadata();
    EXPECT_EQ(*before, (Metadata{{"rpc-client-ver", "1.2.3"}}));
    // Compares the pointers, not the contents. The earlier result is still held, so a new object
    // can't land on its address and look like the same one.
    EXPECT_NE(service->Metadata(), before) << "not cached without a secret";
    profile->secret = "first";
    const auto first = service->Metadata();
    EXPECT_EQ(*first, (Metadata{{"rpc-secret-id", "first"}, {"rpc-client-ver", "1.2.3"}}));
    // With a secret set, the same object comes back as long as the secret stays the same.
    EXPECT_EQ(service->Metadata(), first);
    // A later initialisation stored a new secret: the next call carries it.
    profile->secret = "second";
    // The secret was changed directly in the profile, without telling the service, so the cached
    // metadata has to be checked against the current value on each request.
    EXPECT_EQ(*service->Metadata(), (Metadata{{"rpc-secret-id", "second"}, {"rpc-client-ver", "1.2.3"}}));
}

// Nothing here calls Initialize(); the change of reachability alone has to start the attempt.
TEST_F(ProfileServiceTest, ComingBackOnlineStartsAnInitialisation) {
    FakeBackend backend(Issuing("secret", "id"));
    // Set before the service is made, so the handler starts out offline and the later answer is a
    // real change.
    device->answer = ::Platform::NetworkReachability::NotReachable;
    auto service = Service(backend.address());
    // The handler polls while offline; going online raises the event, which starts the attempt.
    device->answer = ::Platform::NetworkReachability::ReachableViaCarrierDataNetwork;
    // There is no task to wait for, so the loop watches the service's state, with a limit in case
    // the event never comes. The frames drive both the polling and the delivery of the answer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!service->IsInitialized() && std::chrono::steady_clock::now() < end) world.Frame();
    EXPECT_TRUE(service->IsInitialized());
    // One return to the network leads to one request, even though many frames may pass before the
    // answer arrives.
    EXPECT_EQ(backend.calls.load(), 1);
}

}  // namespace
