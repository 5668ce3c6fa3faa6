#include "collection/gods/ui/god_card_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"

namespace Gameplay::UI {

UIGodCard* GodCardFactory::Create(std::string_view cardTemplate, Engine::Transform* parent,
                                  const Thornvale::Bowfolk::GodAsset* asset,
                                  UIGodCard::Callback callback) const {
    Engine::GameObject* made = container_ ? container_->InstantiateTemplate(cardTemplate, parent) : nullptr;
    UIGodCard* card = made ? made->GetComponent<UIGodCard>() : nullptr;
    if (!card) {
        Engine::Log::Error("[GodCardFactory] The card template '{}' gives no UIGodCard", cardTemplate);
        if (made) made->world().Destroy(made);
        return nullptr;
    }
    // Named after its god, so a script or a test finds a card by the god it shows.
    if (asset) made->SetName("GodCard_" + asset->Name);
    card->Setup(asset, std::move(callback));
    return card;
}

}  // namespace Gameplay::UI
