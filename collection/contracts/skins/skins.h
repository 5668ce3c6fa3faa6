#pragma once
#include <memory>
#include <string>

#include "collection/contracts/skins/skin_setups.h"

namespace Bowfolk::Skins {

// A skin as the game sees it at run time: its authored setup read through, and the player's
// state for it. Skins are shared (the signals carry them), so any holder can keep one alive.
class ISkin : public std::enable_shared_from_this<ISkin> {
public:
    virtual ~ISkin() = default;

    virtual const std::string& ID() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual const std::string& PopUpIcon() const = 0;
    virtual bool DisablePopUp() const = 0;
    virtual SkinPriceType PriceType() const = 0;
    virtual int Price() const = 0;
    virtual const std::string& Currency() const = 0;
    virtual SkinUnlockTargetType UnlockTargetType() const = 0;
    virtual int UnlockTarget() const = 0;

    // Owned and may be equipped.
    virtual bool Bought() const = 0;
    virtual void SetBought(bool value) = 0;
    // Its unlock target was reached; stays so.
    virtual bool Unlocked() const = 0;
    virtual void SetUnlocked(bool value) = 0;
    // Unlocked while not owned and not looked at on the skins screen yet.
    virtual bool IsNew() const = 0;
    virtual void SetIsNew(bool value) = 0;
    virtual bool NewSkinPopupShown() const = 0;
    virtual void SetNewSkinPopupShown(bool value) = 0;
    // Rewarded ads watched toward an ads price.
    virtual int AdsWatchCount() const = 0;
    virtual void SetAdsWatchCount(int value) = 0;
    // The current level or kill count against the target, while locked; not saved.
    virtual int UnlockProgress() const = 0;
    virtual void SetUnlockProgress(int value) = 0;
};

// The state every skin holds, over a setup of its kind. Made empty, then given its setup once.
template <typename TSetup>
class ASkin : public ISkin {
public:
    virtual void Setup(std::shared_ptr<const TSetup> setup) { setup_ = std::move(setup); }
    const TSetup& setup() const { return *setup_; }

    const std::string& ID() const override { return setup_->ID(); }
    const std::string& DisplayName() const override { return setup_->DisplayName(); }
    const std::string& Icon() const override { return setup_->Icon(); }
    const std::string& PopUpIcon() const override { return setup_->PopUpIcon(); }
    bool DisablePopUp() const override { return setup_->DisablePopUp(); }
    SkinPriceType PriceType() const override { return setup_->PriceType(); }
    int Price() const override { return setup_->Price(); }
    const std::string& Currency() const override { return setup_->Currency(); }
    SkinUnlockTargetType UnlockTargetType() const override { return setup_->UnlockTargetType(); }
    int UnlockTarget() const override { return setup_->UnlockTarget(); }

    bool Bought() const override { return bought_; }
    void SetBought(bool value) override { bought_ = value; }
    bool Unlocked() const override { return unlocked_; }
    void SetUnlocked(bool value) override { unlocked_ = value; }
    bool IsNew() const override { return isNew_; }
    void SetIsNew(bool value) override { isNew_ = value; }
    bool NewSkinPopupShown() const override { return newSkinPopupShown_; }
    void SetNewSkinPopupShown(bool value) override { newSkinPopupShown_ = value; }
    int AdsWatchCount() const override { return adsWatchCount_; }
    void SetAdsWatchCount(int value) override { adsWatchCount_ = value; }
    int UnlockProgress() const override { return unlockProgress_; }
    void SetUnlockProgress(int value) override { unlockProgress_ = value; }

private:
    int unlockProgress_ = 0;
    bool bought_ = false;
    bool unlocked_ = false;
    bool isNew_ = false;
    bool newSkinPopupShown_ = false;
    int adsWatchCount_ = 0;
    std::shared_ptr<const TSetup> setup_;
};

// Gives the player's archer units another unit kind.
class ArmamentSkin final : public ASkin<ArmamentSkinSetup> {
public:
    // Null when the setup's unit data did not load.
    const UnitArchetype* Archetype() const { return setup().archetype.get(); }
};

// Puts another material on the player's archer units.
class ColorSkin final : public ASkin<ColorSkinSetup> {
public:
    // Null when the setup's material did not load.
    const Engine::Material* Material() const { return setup().material.get(); }
};

// Draws another trail behind the player's projectiles.
class ProjectileTrailSkin final : public ASkin<ProjectileTrailSkinSetup> {
public:
    const std::string& ProjectileTrailPrefab() const { return setup().projectileTrailPrefab; }
};

}  // namespace Bowfolk::Skins
