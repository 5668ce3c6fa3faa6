#pragma once
#include <memory>
#include <vector>

#include "collection/contracts/skins/skins.h"
#include "engine/core/event.h"

namespace Bowfolk::Skins {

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
    virtual ISkin* SelectedSkin() const = 0;
    // The equipped skin of each kind; null while the kind has no skins.
    virtual ColorSkin* ActiveColorSkin() const = 0;
    virtual const std::vector<std::shared_ptr<ColorSkin>>& ColorSkins() const = 0;
    virtual ArmamentSkin* ActiveArmamentSkin() const = 0;
    virtual const std::vector<std::shared_ptr<ArmamentSkin>>& ArmamentSkins() const = 0;
    virtual ProjectileTrailSkin* ActiveProjectileTrailSkin() const = 0;
    virtual const std::vector<std::shared_ptr<ProjectileTrailSkin>>& ProjectileTrailSkins() const = 0;

    virtual bool IsSkinActive(const ISkin* skin) const = 0;
    // Equips an unlocked skin of its kind; the callers only pass bought ones.
    virtual void ActivateSkin(ISkin* skin) = 0;
    // Picks the skin on the skins screen and marks it looked at; null clears the pick.
    virtual void SelectSkin(ISkin* skin) = 0;
    // The first offerable skin (unlocked, not bought, popup allowed) never shown in the popup.
    virtual bool TryGetNewUnlockedSkinForPopup(ISkin*& skin) const = 0;
    // The next offerable skin in a saved rotation.
    virtual bool TryGetNextUnlockedNotBoughtSkin(ISkin*& skin) = 0;
    virtual void MarkNewSkinPopupShown(ISkin* skin) = 0;

    // A skin was bought through the skins shop (after it was equipped).
    virtual Engine::Event<ISkin*, SkinBuySource>& SkinBoughtEvent() = 0;
};

}  // namespace Bowfolk::Skins
