/*
 * Runs one dependency-injection scope within a world, from installing bindings through per-frame
 * ticking to teardown. Installers are collected first; Run then works once, filling the container,
 * creating eager instances, injecting scene objects, initializing and finally hooking ticks into
 * the world's frame phases. The hooks read tick lists held by the context, which are filled once,
 * before any hook is added. Dispose detaches the hooks before it releases those lists and the
 * container.
 */
#include "engine/di/context.h"

#include <exception>

#include "engine/di/type_name.h"
#include "engine/log/log.h"

namespace Engine {
namespace {

// Fixed ticks run with FixedUpdate, before the physics step, as the game expects of them.
constexpr int kFixedTickOrder = HookOrder::Physics - 10;

// Catches exceptions per target, so one failure is logged and the rest still run: if the second of
// three throws, the third is still called this frame.
template <typename T, typename F>
void TickAll(const std::vector<std::shared_ptr<T>>& targets, const char* what, F&& call) {
    for (const auto& target : targets) {
        try {
            call(*target);
        } catch (const std::exception& e) {
            Log::Error("[Context] {} of {} failed: {}", what, TypeName(typeid(*target)), e.what());
        } catch (...) {
            Log::Error("[Context] {} of {} failed", what, TypeName(typeid(*target)));
        }
    }
}

}  // namespace

Context::Context(World& world, DiContainer* parent)
    : world_(&world), container_(std::make_unique<DiContainer>(parent)) {}

Context::~Context() {
    Dispose();
}

void Context::AddInstaller(Installer& installer) {
    if (running_) Log::Warning("[Context] An installer added after the context ran is not run");
    installers_.push_back(&installer);
}

void Context::AddInstaller(std::unique_ptr<Installer> installer) {
    if (!installer) return;
    installers_.push_back(installer.get());
    // The raw pointer stored above stays valid, because moving the unique_ptr does not move the
    // installer itself.
    ownedInstallers_.push_back(std::move(installer));
    if (running_) Log::Warning("[Context] An installer added after the context ran is not run");
}

void Context::Run() {
    if (running_ || disposed_) {
        Log::Warning("[Context] Run called on a context that has {}",
                     disposed_ ? "been disposed" : "already run");
        return;
    }
    // Set before any installer runs, so a nested call to Run is refused.
    running_ = true;
    BeforeInstall();
    for (Installer* installer : installers_) container_->Install(*installer);
    container_->CreateEagerInstances();
    InjectSceneObjects();
    for (const auto& initializable : container_->ResolveAll<IInitializable>(Lookup::Local))
        initializable->Initialize();
    StartTicking();
}

void Context::StartTicking() {
    tickables_ = container_->ResolveAll<ITickable>(Lookup::Local);
    fixedTickables_ = container_->ResolveAll<IFixedTickable>(Lookup::Local);
    lateTickables_ = container_->ResolveAll<ILateTickable>(Lookup::Local);
    // An empty list adds no hook. The callback captures this, so the context must stay at its
    // address while hooked.
    if (!tickables_.empty())
        tickHook_ = world_->AddHook(FramePhase::Update, HookOrder::Tickables,
                                    [this] { TickAll(tickables_, "Tick", [](ITickable& t) { t.Tick(); }); });
    if (!fixedTickables_.empty())
        fixedTickHook_ = world_->AddHook(FramePhase::FixedStep, kFixedTickOrder, [this] {
            TickAll(fixedTickables_, "FixedTick", [](IFixedTickable& t) { t.FixedTick(); });
        });
    if (!lateTickables_.empty())
        lateTickHook_ = world_->AddHook(FramePhase::LateUpdate, HookOrder::Tickables, [this] {
            TickAll(lateTickables_, "LateTick", [](ILateTickable& t) { t.LateTick(); });
        });
}

void Context::Dispose() {
    if (disposed_) return;
    // Set first, so a nested Dispose returns at once and a later Run is refused.
    disposed_ = true;
    tickHook_.Reset();
    fixedTickHook_.Reset();
    lateTickHook_.Reset();
    tickables_.clear();
    fixedTickables_.clear();
    lateTickables_.clear();
    container_->Dispose();
}

}  // namespace Engine
