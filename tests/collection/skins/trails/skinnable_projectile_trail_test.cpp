// The player's arrow trail following the equipped trail skin: the swap keeps a flying arrow's trail
// shown and a pooled one hidden, the skin's trail is made once and kept for its template, and an
// arrow without a skins service keeps its default trail.
#include "collection/skins/trails/skinnable_projectile_trail.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/collection/skins/skins_test_support.h"
#include "tests/collection/skins/trails/trails_test_support.h"

namespace {

using namespace SkinsTesting;
using Bowfolk::ProjectileTrail;
using Bowfolk::SkinnableProjectileTrail;

// Three trail skins: the plain default (no template), a green and a red one.
struct SkinnedArrow : TrailsTesting::TrailWorld {
    // The order matters: the skins are added first so that indices 1 and 2 name the green and red
    // setups, and UseSkins comes after Start because the rig has no service until then.
    SkinnedArrow() {
        rig.Trail({.id = "DefaultProjectileTrail", .isDefault = true});
        rig.Trail({.id = "EmeraldProjectileTrail"});
        rig.Trail({.id = "InfernoProjectileTrail"});
        // SetupSpec has no field for the template, so it is set on the finished setup. The default
        // skin at index 0 is left without one.
        rig.settings->ProjectileTrailSkins()[1]->projectileTrailPrefab = "Trails/Green";
        rig.settings->ProjectileTrailSkins()[2]->projectileTrailPrefab = "Trails/Red";
        rig.Start();
        for (const char* id : {"EmeraldProjectileTrail", "InfernoProjectileTrail"}) {
            // Both skins are made unlocked and bought up front, so the tests can equip them
            // without going through the shop.
            rig.Skin(id)->SetUnlocked(true);
            rig.Skin(id)->SetBought(true);
        }
        Engine::GameObject* arrow = Make("Projectiles/Skinned");
        skinnable = arrow->GetComponentInChildren<SkinnableProjectileTrail>(true);
        skinnable->UseSkins(rig.service);
    }

    void Equip(const char* id) { rig.service->ActivateSkin(rig.Skin(id)); }

    // The trail made from a template of that name, or null.
    ProjectileTrail* SkinTrail() const { return skinnable->spawnedSkinTrail(); }

    SkinsRig rig;
    SkinnableProjectileTrail* skinnable = nullptr;
};

TEST(SkinnableProjectileTrail, WithTheDefaultSkinTheDefaultTrailUnderTheArrowIsDriven) {
    SkinnedArrow arrow;
    ASSERT_NE(arrow.skinnable, nullptr);
    ProjectileTrail* active = arrow.skinnable->activeTrail();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->gameObject().name(), "Default");
    EXPECT_EQ(arrow.skinnable->defaultTrail(), active);
    // Listening is in place even while the default skin is equipped; the swaps in the tests below
    // depend on it.
    EXPECT_TRUE(arrow.skinnable->subscribed());
}

TEST(SkinnableProjectileTrail, EquippingASkinWhileFlyingSwapsInItsTrailAndKeepsItShown) {
    SkinnedArrow arrow;
    // Hidden by the pool and then shown at launch: this puts the trail in the state of a flying
    // arrow.
    arrow.skinnable->ResetHidden();
    arrow.skinnable->EnsureVisible();
    ASSERT_TRUE(arrow.skinnable->IsVisible());
    // Taken before the swap, because activeTrail answers with the skin's trail afterwards.
    ProjectileTrail* plain = arrow.skinnable->activeTrail();

    arrow.Equip("EmeraldProjectileTrail");
    ProjectileTrail* green = arrow.SkinTrail();
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->gameObject().name(), "Green");
    EXPECT_EQ(arrow.skinnable->activeTrail(), green);
    EXPECT_TRUE(arrow.skinnable->IsVisible());
    // The default trail's object is switched off, so the two trails are not drawn together.
    EXPECT_FALSE(plain->gameObject().activeSelf());
    // The flight drives the skin's trail now.
    arrow.skinnable->UpdateFlightProgress(0.5f, 1.0f);
    // Half way at the default power: 0.5 ^ 0.5 = 0.7071.
    EXPECT_NEAR(green->Alpha(), 0.7071068f, 1e-4f);
}

TEST(SkinnableProjectileTrail, EquippingASkinWhilePooledKeepsTheNewTrailHidden) {
    SkinnedArrow arrow;
    // The hidden state is set before the swap, since the new trail takes over whatever state the
    // old one had.
    arrow.skinnable->ResetHidden();
    arrow.Equip("EmeraldProjectileTrail");
    ASSERT_NE(arrow.SkinTrail(), nullptr);
    EXPECT_EQ(arrow.skinnable->activeTrail(), arrow.SkinTrail());
    // Showing the new trail here would leave a streak on an arrow that is not in flight.
    EXPECT_FALSE(arrow.skinnable->IsVisible());
}

TEST(SkinnableProjectileTrail, BackToTheDefaultTheSkinTrailIsKeptAndReusedForTheSameSkin) {
    SkinnedArrow arrow;
    arrow.Equip("EmeraldProjectileTrail");
    ProjectileTrail* green = arrow.SkinTrail();
    ASSERT_NE(green, nullptr);

    arrow.Equip("DefaultProjectileTrail");
    // Going back picks the arrow's own trail again; nothing is made for a skin without a template.
    EXPECT_EQ(arrow.skinnable->activeTrail(), arrow.skinnable->defaultTrail());
    EXPECT_EQ(arrow.SkinTrail(), green) << "only deactivated, not destroyed";
    EXPECT_FALSE(green->gameObject().activeSelf());

    arrow.Equip("EmeraldProjectileTrail");
    // The same pointer as before shows that the trail was switched on again and not made a second
    // time.
    EXPECT_EQ(arrow.SkinTrail(), green);
    EXPECT_EQ(arrow.skinnable->activeTrail(), green);

    // Another template replaces it.
    arrow.Equip("InfernoProjectileTrail");
    ASSERT_NE(arrow.SkinTrail(), nullptr);
    // Only the address of green is compared. Don't read through it here, as its trail has been
    // replaced.
    EXPECT_NE(arrow.SkinTrail(), green);
    EXPECT_EQ(arrow.SkinTrail()->gameObject().name(), "Red");
}

TEST(SkinnableProjectileTrail, AnOverrideShowsItsSkinInsteadOfTheEquippedOne) {
    SkinnedArrow arrow;
    // The rig's lookup returns skins of any kind as ISkin, while ApplySkin is given a trail skin,
    // hence the cast.
    auto* red = dynamic_cast<ProjectileTrailSkin*>(arrow.rig.Skin("InfernoProjectileTrail"));
    // Inferno is not equipped at this point; the default still is, so the red trail can only come
    // from the override.
    arrow.skinnable->ApplySkin(red);
    ASSERT_NE(arrow.SkinTrail(), nullptr);
    EXPECT_EQ(arrow.SkinTrail()->gameObject().name(), "Red");
    // The equipped skin changing does not take the override away.
    arrow.Equip("EmeraldProjectileTrail");
    EXPECT_EQ(arrow.SkinTrail()->gameObject().name(), "Red");
}

TEST(SkinnableProjectileTrail, ABrokenSkinTemplateKeepsTheDefaultTrailWithAWarning) {
    SkinnedArrow arrow;
    // Changed after the collection has started, so the test relies on the template name being read
    // when the skin is equipped.
    arrow.rig.settings->ProjectileTrailSkins()[1]->projectileTrailPrefab = "Trails/Missing";
    // Created just before the swap, so warnings from the setup above are not counted.
    Engine::LogCapture log;
    // Shown first, so that the fallback is also checked for keeping a flying arrow's trail
    // visible.
    arrow.skinnable->EnsureVisible();
    arrow.Equip("EmeraldProjectileTrail");
    EXPECT_EQ(arrow.skinnable->activeTrail(), arrow.skinnable->defaultTrail());
    EXPECT_TRUE(arrow.skinnable->IsVisible());
    // At least one warning is asked for, so the test doesn't tie down how many are logged.
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 1u);
}

TEST(SkinnableProjectileTrail, WithoutASkinsServiceTheDefaultTrailIsUsedAndNothingIsHeard) {
    // UseSkins is not called on this arrow, which is what leaves it without a service.
    TrailsTesting::TrailWorld w;
    Engine::GameObject* arrow = w.Make("Projectiles/Skinned");
    auto* skinnable = arrow->GetComponentInChildren<SkinnableProjectileTrail>(true);
    ASSERT_NE(skinnable, nullptr);
    ASSERT_NE(skinnable->activeTrail(), nullptr);
    EXPECT_EQ(skinnable->activeTrail()->gameObject().name(), "Default");
    // With no service there is nothing to subscribe to, yet the default trail above is already
    // active.
    EXPECT_FALSE(skinnable->subscribed());
    // The battle finds the skinnable trail first, through the contract.
    EXPECT_EQ(Bowfolk::ProjectileTrails::FindOrCreateInChildren(*arrow), skinnable);
}

}  // namespace
