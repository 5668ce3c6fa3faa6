#pragma once
// Development builds only: the statistics' debug view is not part of a release.
#if BOWFOLK_DEVELOPMENT
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class InputField;
}  // namespace Engine

namespace PlayerStats {

class IPlayerStatsService;

// A tester's view of the kill counter: the field shows the count, and the button writes the
// field's number into it.
class PlayerStatsDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(PlayerStatsDebug)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void UseService(std::shared_ptr<IPlayerStatsService> service) { PlayerStatsService = std::move(service); }
    void Use(Engine::InputField* field, Engine::Button* button);

    // The whole text as a decimal integer (a leading minus allowed); empty for anything else.
    static std::optional<int32_t> Parse(std::string_view text);
    // The button's handler: a number goes into the counter and the field shows the count again.
    void OnUpdatePressed();

    std::shared_ptr<IPlayerStatsService> PlayerStatsService;
    Engine::InputField* inputField() const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCount();

    Engine::Ref<Engine::InputField> killedEnemiesInputField_;
    Engine::Ref<Engine::Button> updateKilledEnemiesButton_;
    Engine::Connection click_;
};

}  // namespace PlayerStats
#endif
