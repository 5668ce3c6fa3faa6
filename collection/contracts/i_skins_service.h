#pragma once
#include <memory>
#include <vector>

#include "collection/contracts/skins/skins.h"
#include "engine/core/event.h"

namespace Bowfolk {

// The player's skin collection: which skins exist and what the player holds of each, the skin
// equipped of each kind, the one picked on the skins screen, and the two questions the new-skin
// popup asks. The battle re-dresses the castle's units on the armament and colour events.
class ISkinsService {
public:
    virtual ~ISkinsService() = default;

    // Any state of any skin changed (the screens refresh).
    virtual Engine::Event<>& UpdatedEvent() = 0;
    virtual Engine::Event<>& ActiveArmamentSkinChangedEvent() = 0;
    virtual Engine::Event<>& ActiveProjectileTrailSkinChangedEvent() = 0;
    virtual Engine::Event<>& ActiveColorSkinChangedEvent() = 0;
    virtual Engine::Event<>& SelectedSkinChangedEvent() = 0;

    // Null when nothing is picked.
    virtual Skins::ISkin* SelectedSkin() const = 0;
    // The equipped skin of each kind; null while the kind has no skins.
    virtual Skins::ColorSkin* ActiveColorSkin() const = 0;
    virtual const std::vector<std::shared_ptr<Skins::ColorSkin>>& ColorSkins() const = 0;
    virtual Skins::ArmamentSkin* ActiveArmamentSkin() const = 0;
    virtual const std::vector<std::shared_ptr<Skins::ArmamentSkin>>& ArmamentSkins() const = 0;
    virtual Skins::ProjectileTrailSkin* ActiveProjectileTrailSkin() const = 0;
    virtual const std::vector<std::shared_ptr<Skins::ProjectileTrailSkin>>& ProjectileTrailSkins() const = 0;

    virtual bool IsSkinActive(const Skins::ISkin* skin) const = 0;
    // Equips an unlocked skin of its kind; the callers only pass bought ones.
    virtual void ActivateSkin(Skins::ISkin* skin) = 0;
    // Picks the skin on the skins screen and marks it looked at; null clears the pick.
    virtual void SelectSkin(Skins::ISkin* skin) = 0;
    // The first offerable skin (unlocked, not bought, popup allowed) never shown in the popup.
    virtual bool TryGetNewUnlockedSkinForPopup(Skins::ISkin*& skin) const = 0;
    // The next offerable skin in a saved rotation.
    virtual bool TryGetNextUnlockedNotBoughtSkin(Skins::ISkin*& skin) = 0;
    virtual void MarkNewSkinPopupShown(Skins::ISkin* skin) = 0;

    // A skin was bought through the skins shop (after it was equipped).
    virtual Engine::Event<Skins::ISkin*, Skins::SkinBuySource>& SkinBoughtEvent() = 0;
};

}  // namespace Bowfolk
