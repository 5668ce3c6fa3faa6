/*
 * Builds skins from short field lists and serves them from memory behind the skins service and
 * skins shop interfaces. MakeSkin turns a SkinSpec into a skin, the service's Add calls file it
 * under its kind, and callers then reach it as a raw pointer owned by those lists. The shop works
 * on the same skin objects: a purchase sets bought on the skin and raises the shop's event, but
 * nothing is passed on to the service. A test that needs the service's events raises them itself
 * or calls a service method that does.
 */
#pragma once
// Small stand-ins for the skin collection and the skins shop that the popup and screen tests
// drive by hand: skins are made from a few fields, the collection answers the popup's two
// questions as the game's does, and the shop's attempts can be held open and finished later.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "engine/routines/task_completion_source.h"

namespace SkinsTest {

using namespace Bowfolk;
using namespace Bowfolk::Skins;

// What a test says about one skin.
struct SkinSpec {
    // With no field given the skin is unlocked, not bought and not yet presented, so Offerable
    // accepts it. Tests fill this with designated initialisers, which must follow the declaration
    // order, so moving a field breaks their build.
    std::string id = {};
    bool unlocked = true;
    bool bought = false;
    bool popupShown = false;
    bool disablePopUp = false;
    bool isNew = false;
    SkinPriceType priceType = SkinPriceType::Currency;
    int price = 300;
    std::string currency = "Gold";
    std::string icon = {};
    std::string popUpIcon = {};
    SkinUnlockTargetType targetType = SkinUnlockTargetType::CompleteLevel;
    int target = 0;
    int progress = 0;
    int adsWatched = 0;
};

template <typename TSkin, typename TSetup>
std::shared_ptr<TSkin> MakeSkin(const SkinSpec& spec) {
    auto setup = std::make_shared<TSetup>();
    setup->id = spec.id;
    setup->displayName = spec.id + " look";
    // An empty icon becomes "skin_" plus the id, so id "Roman" gives "skin_Roman". The popup
    // picture has no such fallback and stays empty when the spec leaves it out.
    setup->icon = spec.icon.empty() ? "skin_" + spec.id : spec.icon;
    setup->popUpIcon = spec.popUpIcon;
    setup->disablePopUp = spec.disablePopUp;
    setup->priceType = spec.priceType;
    setup->price = spec.price;
    setup->currency = spec.currency;
    setup->unlockTargetType = spec.targetType;
    setup->unlockTarget = spec.target;
    auto skin = std::make_shared<TSkin>();
    // The setup is moved away here, so any further setup field has to be filled above this line.
    skin->Setup(std::move(setup));
    skin->SetUnlocked(spec.unlocked);
    skin->SetBought(spec.bought);
    skin->SetNewSkinPopupShown(spec.popupShown);
    skin->SetIsNew(spec.isNew);
    skin->SetUnlockProgress(spec.progress);
    skin->SetAdsWatchCount(spec.adsWatched);
    return skin;
}

// The collection: colours, armaments and trails in that order, the first of each kind equipped.
class FakeSkinsService final : public ISkinsService {
public:
    void AddColor(const SkinSpec& spec) {
        Add(colors, MakeSkin<ColorSkin, ColorSkinSetup>(spec), activeColor);
    }
    void AddArmament(const SkinSpec& spec) {
        Add(armaments, MakeSkin<ArmamentSkin, ArmamentSkinSetup>(spec), activeArmament);
    }
    void AddTrail(const SkinSpec& spec) {
        Add(trails, MakeSkin<ProjectileTrailSkin, ProjectileTrailSkinSetup>(spec), activeTrail);
    }
    // Returns null for an unknown id. With duplicate ids the first one in All order wins, so ids
    // should be unique within a test.
    ISkin* Find(const std::string& id) const {
        for (ISkin* skin : All())
            if (skin->ID() == id) return skin;
        return nullptr;
    }
    // Both popup questions walk this order, so a colour is offered ahead of an armament. The
    // pointers point at the skins, not into the vectors, and stay valid when more skins are added.
    std::vector<ISkin*> All() const {
        std::vector<ISkin*> all;
        for (const auto& s : colors) all.push_back(s.get());
        for (const auto& s : armaments) all.push_back(s.get());
        for (const auto& s : trails) all.push_back(s.get());
        return all;
    }

    Engine::Event<>& UpdatedEvent() override { return updated; }
    Engine::Event<>& ActiveArmamentSkinChangedEvent() override { return armamentChanged; }
    Engine::Event<>& ActiveProjectileTrailSkinChangedEvent() override { return trailChanged; }
    Engine::Event<>& ActiveColorSkinChangedEvent() override { return colorChanged; }
    Engine::Event<>& SelectedSkinChangedEvent() override { return selectedChanged; }

    ISkin* SelectedSkin() const override { return selected; }
    ColorSkin* ActiveColorSkin() const override { return activeColor; }
    const std::vector<std::shared_ptr<ColorSkin>>& ColorSkins() const override { return colors; }
    ArmamentSkin* ActiveArmamentSkin() const override { return activeArmament; }
    const std::vector<std::shared_ptr<ArmamentSkin>>& ArmamentSkins() const override { return armaments; }
    ProjectileTrailSkin* ActiveProjectileTrailSkin() const override { return activeTrail; }
    const std::vector<std::shared_ptr<ProjectileTrailSkin>>& ProjectileTrailSkins() const override {
        return trails;
    }

    bool IsSkinActive(const ISkin* skin) const override {
        return skin && (skin == activeColor || skin == activeArmament || skin == activeTrail);
    }
    void ActivateSkin(ISkin* skin) override {
        // Recorded before the checks below, so the log holds refused requests too, with an empty
        // string for null. An empty log therefore means that nobody asked at all.
        activated.push_back(skin ? skin->ID() : "");
        if (!skin || !skin->Unlocked() || IsSkinActive(skin)) return;
        if (auto* color = dynamic_cast<ColorSkin*>(skin)) activeColor = color;
        if (auto* armament = dynamic_cast<ArmamentSkin*>(skin)) activeArmament = armament;
        if (auto* trail = dynamic_cast<ProjectileTrailSkin*>(skin)) activeTrail = trail;
        // Raised only when the equipped skin really changed. The per-kind change events are not
        // raised here.
        updated.Invoke();
    }
    void SelectSkin(ISkin* skin) override {
        // Cleared before either event goes out, so a listener that redraws already sees the skin
        // as no longer new.
        if (skin) skin->SetIsNew(false);
        if (skin != selected) {
            selected = skin;
            selectedChanged.Invoke();
        }
        // Raised even when the same skin is selected again, which lets a test force a redraw by
        // reselecting. Null is accepted and clears the selection.
        updated.Invoke();
    }
    // Changes nothing, so it gives the same answer until MarkNewSkinPopupShown is called for that
    // skin or the skin stops being offerable.
    bool TryGetNewUnlockedSkinForPopup(ISkin*& skin) const override {
        for (ISkin* each : All())
            if (Offerable(*each) && !each->NewSkinPopupShown()) {
                skin = each;
                return true;
            }
        skin = nullptr;
        return false;
    }
    bool TryGetNextUnlockedNotBoughtSkin(ISkin*& skin) override {
        std::vector<ISkin*> offerable;
        for (ISkin* each : All())
            if (Offerable(*each)) offerable.push_back(each);
        skin = nullptr;
        if (offerable.empty()) return false;
        // The list is rebuilt on each call and may have shrunk since the last one, so the stored
        // index is wrapped first. With three offerable skins the calls give 0, 1, 2, 0; if
        // rotation is 2 and only two are left, 2 % 2 picks index 0 and the next call picks 1.
        const size_t at = static_cast<size_t>(rotation) % offerable.size();
        skin = offerable[at];
        rotation = static_cast<int>((at + 1) % offerable.size());
        return true;
    }
    void MarkNewSkinPopupShown(ISkin* skin) override {
        if (skin) skin->SetNewSkinPopupShown(true);
    }
    Engine::Event<ISkin*, SkinBuySource>& SkinBoughtEvent() override { return skinBought; }

    // The condition shared by both popup questions. Whether the popup was already shown is tested
    // only by TryGetNewUnlockedSkinForPopup, so the rotating offer can return to a skin that was
    // presented before.
    static bool Offerable(const ISkin& skin) {
        return skin.Unlocked() && !skin.Bought() && !skin.DisablePopUp();
    }

    std::vector<std::shared_ptr<ColorSkin>> colors;
    std::vector<std::shared_ptr<ArmamentSkin>> armaments;
    std::vector<std::shared_ptr<ProjectileTrailSkin>> trails;
    // These raw pointers do not own anything; they must refer to skins held by the lists above.
    ColorSkin* activeColor = nullptr;
    ArmamentSkin* activeArmament = nullptr;
    ProjectileTrailSkin* activeTrail = nullptr;
    ISkin* selected = nullptr;
    int rotation = 0;
    std::vector<std::string> activated;
    Engine::Event<> updated, armamentChanged, trailChanged, colorChanged, selectedChanged;
    Engine::Event<ISkin*, SkinBuySource> skinBought;

private:
    template <typename TSkin>
    static void Add(std::vector<std::shared_ptr<TSkin>>& list, std::shared_ptr<TSkin> skin, TSkin*& active) {
        list.push_back(std::move(skin));
        // Only the first skin of a kind lands here, since active is null just once; later
        // additions leave the equipped skin alone. A test that wants another one equipped sets the
        // pointer afterwards.
        if (!active) active = list.front().get();
    }
};

// The shop: every attempt is recorded; a held attempt stays open until Finish, any other buys at
// once when the shop would let it.
class FakeSkinsShop final : public ISkinsShop {
public:
    struct Attempt {
        std::string id;
        SkinBuySource source;
    };

    Engine::Event<>& UpdatedEvent() override { return updated; }
    Engine::Event<>& AvailabilityUpdatedEvent() override { return availability; }
    Engine::Event<ISkin*, SkinBuySource>& BoughtEvent() override { return bought; }

    // Like the game's shop, a skin whose attempt is still running cannot be bought again yet.
    bool CanBuy(const ISkin& skin) const override {
        return open && skin.Unlocked() && !skin.Bought() && held.get() != &skin;
    }
    Engine::Task<bool> TryBuy(std::shared_ptr<ISkin> skin, SkinBuySource source) override {
        attempts.push_back({skin->ID(), source});
        // Checked before CanBuy, so a held attempt opens even while the shop is closed. Only one
        // can be held, so Finish it before starting the next.
        if (hold) {
            held = std::move(skin);
            // A completion source delivers a single result, so each held attempt gets a new one.
            pending = Engine::TaskCompletionSource<bool>();
            return pending.task();
        }
        if (!CanBuy(*skin)) return Engine::Task<bool>::FromResult(false);
        // Set before the event, so listeners already find the skin owned.
        skin->SetBought(true);
        bought.Invoke(skin.get(), source);
        return Engine::Task<bool>::FromResult(true);
    }
    // Ends the held attempt, buying its skin or not.
    void Finish(bool buys) {
        if (buys && held) {
            held->SetBought(true);
            // The source comes from the last recorded attempt, which is the held one as long as no
            // other was made in between.
            bought.Invoke(held.get(), attempts.back().source);
        }
        // Released before the task completes, so code resuming from the task finds CanBuy no
        // longer blocked by this attempt.
        held.reset();
        pending.TrySetResult(buys);
    }

    bool open = true;
    bool hold = false;
    std::vector<Attempt> attempts;
    std::shared_ptr<ISkin> held;
    Engine::TaskCompletionSource<bool> pending;
    Engine::Event<> updated, availability;
    Engine::Event<ISkin*, SkinBuySource> bought;
};

}  // namespace SkinsTest
