#include "slingshot/tools/slingshot_props_builder.h"

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/scene/template_writer.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "slingshot/tools/mini_game_tile_stepper.h"
#include "slingshot/tools/rope_gate_fake_shot.h"

namespace SlingshotGame {

namespace {

// The build runs as a designer's edit, outside play, and the mode is put back after it.
class OutsidePlay {
public:
    OutsidePlay() : was_(DesignerToolMode::IsPlaying()) { DesignerToolMode::SetPlaying(false); }
    ~OutsidePlay() { DesignerToolMode::SetPlaying(was_); }
    OutsidePlay(const OutsidePlay&) = delete;
    OutsidePlay& operator=(const OutsidePlay&) = delete;

private:
    bool was_;
};

}  // namespace

std::optional<std::string> SlingshotPropsBuilder::BuildTemplate(Engine::World& world, std::string_view asset) {
    std::string reason;
    if (!Engine::AssetStore::IsSafeName(asset, &reason)) {
        Engine::Log::Error("[SlingshotProps] '{}': the name is refused ({})", asset, reason);
        return std::nullopt;
    }
    OutsidePlay outsidePlay;
    auto& templates = world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    // A tool run reads the files as they are now, not as an earlier build of the same run found them.
    templates.ClearCache();
    Engine::GameObject* root = templates.Instantiate(asset);
    if (!root) return std::nullopt;
    bool built = false;
    if (auto* gate = root->GetComponentInChildren<RopeGateFakeShot>(true)) {
        gate->Rebuild();
        built = true;
    } else if (auto* stepper = root->GetComponentInChildren<MiniGameTileStepper>(true)) {
        built = LayTileSequence(*stepper);
        if (!built) {
            world.DestroyImmediate(root);
            return std::nullopt;
        }
    } else {
        Engine::Log::Error("[SlingshotProps] {}: the template has neither a RopeGateFakeShot nor a "
                           "MiniGameTileStepper",
                           asset);
    }
    std::optional<std::string> text;
    if (built) text = Engine::WriteTemplate(*root) + "\n";
    world.DestroyImmediate(root);
    return text;
}

}  // namespace SlingshotGame
