#include "screens/tutorials/hero_tavern_tutorial.h"

#include <fmt/format.h>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "screens/contracts/i_hero_screen.h"

namespace Bowfolk {

namespace {

Engine::Task<void> OpenTavern(Thornvale::UI::UIController* ui) {
    Thornvale::UI::UIScreen* tavern =
        co_await ui->SwitchScreenToAsync(std::string(IHeroScreen::kAddressableKey));
    if (tavern) ui->ShowScreen(tavern);
}

}  // namespace

void HeroTavernTutorial::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void HeroTavernTutorial::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("heroNameText", heroNameText_);
    v.Field("tavernButton", tavernButton_);
}

void HeroTavernTutorial::SetupAfterClaim(const Settings::HeroArchetype& hero) {
    hero_ = hero;
    startedFromCageClaim_ = true;
    if (Engine::Text* text = heroNameText_.Get())
        text->SetText(
            fmt::format("{} is free! Put the hero on your castle in the tavern.", hero.StoredSaveName()));
}

void HeroTavernTutorial::OnEnable() {
    if (Engine::Button* button = tavernButton_.Get())
        clicked_ = button->onClick().Subscribe([this] { OnTavernClicked(); });
}

void HeroTavernTutorial::OnDisable() {
    clicked_.Disconnect();
    UIScreen::OnDisable();
}

void HeroTavernTutorial::OnTavernClicked() {
    if (IsClosing()) return;
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    Close(false);
    if (!ui) {
        Engine::Log::Error("[HeroTavernTutorial] No screen controller; the tavern does not open");
        return;
    }
    OpenTavern(ui).Forget();
}

}  // namespace Bowfolk
