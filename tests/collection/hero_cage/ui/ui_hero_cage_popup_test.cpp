// The shipped cage popup through the UI driver over a real cage service: which locks show, what
// the counters read, how held keys open the locks and then the cage, the claim that hands over
// to the tavern tutorial, and the back button against a popup that opened by itself.
#include "collection/hero_cage/ui/ui_hero_cage_popup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "collection/hero_cage/hero_cage_bindings.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/text/font_library.h"
#include "engine/serialization/json.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/collection/hero_cage/hero_cage_rig.h"
#include "tests/collection/hero_cage/ui/tavern_tutorial_stand_in.h"
#include "tests/engine/ui/screen_legibility.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using HeroCageTest::TavernTutorialStandIn;
using Thornvale::Bowfolk::HeroCage::HeroCageEntry;
using Thornvale::Bowfolk::HeroCage::Settings::HeroCageSettings;
using Thornvale::Bowfolk::HeroCage::UI::UIHeroCagePopup;

// Driver paths start at the popup's root object, so the trailing slash lets child paths be
// appended directly.
const std::string kPopup = "Popup_Hero_Cage/";

// Whether the animator was given the trigger.
bool Triggered(const Engine::GameObject* object, std::string_view trigger) {
    // A null object or one without an Animator counts as not triggered. The search goes through
    // the recorded parameter changes, where only a Set entry with the same name counts, so it can
    // find a trigger given some steps earlier.
    const Engine::Animator* animator = object ? object->GetComponent<Engine::Animator>() : nullptr;
    if (!animator) return false;
    for (const auto& change : animator->parameterLog())
        if (change.name == trigger && change.kind == Engine::AnimatorParameterChange::Kind::Set) return true;
    return false;
}

struct CagePopupWorld {
    // With the default of three lock objects the shipped popup is used as it is. Any other count
    // rewrites the template before the popup is opened.
    explicit CagePopupWorld(int keysRequired, int lockObjects = 3) {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(w.world));
        Thornvale::Bowfolk::HeroCage::RegisterHeroCageComponents(Engine::ComponentRegistry::Of(w.world));
        Engine::ComponentRegistry::Of(w.world).Register<TavernTutorialStandIn>();
        w.Write("UI/Screens/HeroTavernTutorial", HeroCageTest::TavernTutorialStandInTemplate());
        const std::filesystem::path source = TestSupport::DataSource();
        // A recursive copy creates the target directory but not its missing parents, so Templates
        // has to exist before Animators is copied into it. Sounds sits directly under the assets
        // path and needs no such step.
        std::filesystem::create_directories(w.assets.path() / "Templates");
        std::filesystem::copy(source / "Templates/Animators", w.assets.path() / "Templates/Animators",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(source / "Sounds", w.assets.path() / "Sounds",
                              std::filesystem::copy_options::recursive);
        if (lockObjects != 3) UseLockObjects(source, lockObjects);
        HeroCageEntry cage;
        cage.heroIndex = 2;
        cage.showAfterLevel = 5;
        cage.keysRequired = keysRequired;
        cage.keyDropInterval = 2;
        rig.Cages({cage});
        auto looks = std::make_shared<HeroCageSettings>();
        // The three sprite names differ on purpose of the checks: when the claim icon reads
        // hero_hercules_free, it can only have come from the last value.
        looks->entries.push_back({"Hercules", "hero_hercules", "hero_cage_hercules", "hero_hercules_free"});
        settings->held = looks;
        w.container.Bind<Thornvale::Bowfolk::HeroCage::HeroCageService>().FromInstance(rig.service);
        w.container.Bind<Thornvale::Settings::ISettingsInstance<HeroCageSettings>>().FromInstance(settings);
    }

    // The shipped popup with its lock row cut or extended to `count` lock objects.
    void UseLockObjects(const std::filesystem::path& source, int count) {
        std::ifstream in(source / "UI/Screens/Popup_Hero_Cage.json");
        Engine::Json document = Engine::Json::parse(in);
        Engine::Json* locks = nullptr;
        // Iterating by reference matters: the pointer kept in locks must lead into the document
        // itself, so that the later change to its children is part of what gets written.
        for (auto& child : document["children"][1]["children"])
            if (child["name"] == "Locks") locks = &child;
        // ASSERT macros return from the enclosing function and so can't be used in a constructor,
        // which is one reason this work needs a void function of its own.
        ASSERT_NE(locks, nullptr);
        // The first lock is copied by value because the children it comes from are replaced
        // further down.
        const Engine::Json lock = (*locks)["children"][0];
        Engine::Json row = Engine::Json::array();
        Engine::Json refs = Engine::Json::array();
        // Each copy gets its own name so that the paths in refs lead to different objects. Both
        // arrays are filled in the same order, so entry i of lockObjects is the i-th lock in the
        // row. A count of 2 gives Lock0 and Lock1.
        for (int i = 0; i < count; ++i) {
            Engine::Json copy = lock;
            copy["name"] = "Lock" + std::to_string(i);
            row.push_back(copy);
            refs.push_back("Panel/Locks/Lock" + std::to_string(i));
        }
        (*locks)["children"] = row;
        // The popup finds its locks through this field and not by searching the row, so the row
        // and the references have to be changed together.
        document["components"][1]["fields"]["lockObjects"] = refs;
        w.Write("UI/Screens/Popup_Hero_Cage", document.dump());
    }

    // Returning a reference rules out ASSERT here, so failures are recorded with EXPECT. The popup
    // is also kept in the member that LocksShown and LocksTriggered read, so Open must come before
    // them.
    UIHeroCagePopup& Open() {
        Thornvale::UI::UIController& controller = w.Open();
        auto task = controller.AddScreenAsync<UIHeroCagePopup>();
        EXPECT_TRUE(w.Await(task));
        popup = task.Result();
        EXPECT_NE(popup, nullptr);
        controller.ShowScreen(popup);
        w.world.Step(40);  // the show animation
        return *popup;
    }
    // The result is indexed by lock object, not by lock number; the two differ when the popup has
    // more or fewer objects than the cage has locks. An empty reference counts as hidden.
    std::vector<bool> LocksShown() const {
        std::vector<bool> shown;
        for (const auto& lock : popup->lockObjects()) shown.push_back(lock && lock->activeSelf());
        return shown;
    }
    std::vector<bool> LocksTriggered() const {
        std::vector<bool> triggered;
        for (const auto& lock : popup->lockObjects())
            triggered.push_back(Triggered(lock.Get(), UIHeroCagePopup::kOpenLockTrigger));
        return triggered;
    }
    bool Shown(const std::string& path) const { return w.driver.IsActive(kPopup + path); }
    std::string Text(const std::string& path) const { return w.driver.ReadText(kPopup + path); }

    HeroCageTesting::CageRig rig;
    std::shared_ptr<HeroCageTesting::HeldSettings<HeroCageSettings>> settings =
        std::make_shared<HeroCageTesting::HeldSettings<HeroCageSettings>>();
    ScreenTest::ScreenWorld w;
    UIHeroCagePopup* popup = nullptr;
};

TEST(UIHeroCagePopup, OneKeyToSpendShowsTheRemainingLocksAndTheOpenLockButtonOnly) {
    CagePopupWorld f(3);
    // Two keys collected and one lock opened leave 2 - 1 = 1 key, the number in the counter. Lock
    // 0 is already open and therefore hidden, while locks 1 and 2 remain.
    f.rig.Progress(2, 1, true);
    f.Open();
    EXPECT_EQ(f.LocksShown(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(f.Text("Panel/Keys/Count"), "1");
    EXPECT_EQ(f.Text("Panel/LockProgress"), "Opened locks: 1/3");
    EXPECT_EQ(f.Text("Panel/HeroName"), "Hercules");
    EXPECT_TRUE(f.Shown("Panel/OpenLockButton"));
    EXPECT_FALSE(f.Shown("Panel/CloseButton"));
    EXPECT_FALSE(f.Shown("Panel/ClaimPanel"));
    EXPECT_FALSE(f.popup->finger()->activeSelf()) << "not forced: no finger";
}

TEST(UIHeroCagePopup, FourKeysOnThreeLocksOpenEveryLockThenTheCageThenTheClaimPanel) {
    CagePopupWorld f(3);
    f.rig.Progress(4, 0, true);
    f.Open();
    EXPECT_TRUE(f.popup->finger()->activeSelf()) << "a full set of keys forces the popup and its finger";
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/OpenLockButton"));
    // The opened count goes past the three locks the cage requires, so it must not be taken as an
    // index into the lock objects. The fourth key has no object to animate.
    EXPECT_EQ(f.rig.service->OpenedLocks(), 4) << "every held key is spent";
    EXPECT_EQ(f.LocksTriggered(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(f.Shown("Panel/OpenLockButton"));
    EXPECT_TRUE(f.Shown("Panel/CloseButton"));
    EXPECT_FALSE(f.popup->finger()->activeSelf());
    // The world steps 60 times a second: 27 steps are 0.45 s after the tap, and 6 more make 0.55
    // s. The cage trigger must fall between the two. The claim panel is bracketed the same way,
    // between 45 steps (0.75 s) and 51 steps (0.85 s).
    f.w.world.Step(27);  // 0.45 s
    EXPECT_FALSE(Triggered(&f.popup->cageAnimator()->gameObject(), UIHeroCagePopup::kOpenCageTrigger));
    f.w.world.Step(6);  // 0.55 s
    EXPECT_TRUE(Triggered(&f.popup->cageAnimator()->gameObject(), UIHeroCagePopup::kOpenCageTrigger));
    EXPECT_FALSE(f.popup->claimPanelShown());
    f.w.world.Step(12);  // 0.75 s
    EXPECT_FALSE(f.popup->claimPanelShown());
    f.w.world.Step(6);  // 0.85 s
    EXPECT_TRUE(f.popup->claimPanelShown());
    EXPECT_TRUE(f.Shown("Panel/ClaimPanel"));
    EXPECT_TRUE(f.popup->finger()->activeSelf());
    // There is one finger for both buttons, and it is moved by changing its parent, so the parent
    // tells which button it points at.
    EXPECT_EQ(f.popup->finger()->transform().parent(), &f.popup->claimButton()->transform());
}

TEST(UIHeroCagePopup, LockObjectsBeyondTheCageStayHiddenAndAreNeverAnimated) {
    CagePopupWorld f(3, 5);
    f.rig.Progress(3, 0, true);
    f.Open();
    // Locks are matched to the last objects of the row: lock i uses object i + (5 - 3). Lock 0 is
    // object 2, and objects 0 and 1 have no lock.
    EXPECT_EQ(f.LocksShown(), (std::vector<bool>{false, false, true, true, true}));
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/OpenLockButton"));
    EXPECT_EQ(f.LocksTriggered(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_FALSE(f.LocksShown()[0]);
    EXPECT_FALSE(f.LocksShown()[1]);
}

TEST(UIHeroCagePopup, ACageWithMoreLocksThanLockObjectsIsOneErrorAndShowsThemAll) {
    CagePopupWorld f(3, 2);
    f.rig.Progress(2, 1, true);
    Engine::LogCapture log;
    f.Open();
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/OpenLockButton"));
    // With two objects for three locks the offset is 2 - 3 = -1, so lock 0 has no object. Both
    // objects are still shown after the tap, even though one of them was just triggered.
    EXPECT_EQ(f.LocksShown(), (std::vector<bool>{true, true}));
    // The capture spans both opening and tapping, so the mismatch has to be reported once and not
    // again when a lock is opened.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u)
        << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[UIHeroCagePopup]"));
    EXPECT_EQ(f.LocksTriggered(), (std::vector<bool>{true, false})) << "lock 1 of 3 is object 0";
}

TEST(UIHeroCagePopup, AForcedPopupIgnoresTheBackButtonUntilTheFirstLockIsOpen) {
    CagePopupWorld f(3);
    // One key and no opened lock is enough to force the popup, although the cage needs three. With
    // a lock already open, as in the first test, one waiting key does not force it.
    f.rig.Progress(1, 0, true);
    UIHeroCagePopup& popup = f.Open();
    EXPECT_FALSE(f.Shown("Panel/CloseButton"));
    EXPECT_TRUE(popup.finger()->activeSelf());
    EXPECT_EQ(popup.finger()->transform().parent(), &popup.openLockButton()->transform());
    // A refused back press must report false and also leave the popup out of its closing state.
    // Once a lock is open, the same call succeeds.
    EXPECT_FALSE(popup.TryCloseFromBackButton());
    EXPECT_FALSE(popup.IsClosing());
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/OpenLockButton"));
    EXPECT_EQ(f.rig.service->OpenedLocks(), 1);
    EXPECT_TRUE(f.Shown("Panel/CloseButton"));
    EXPECT_TRUE(popup.TryCloseFromBackButton());
    EXPECT_TRUE(popup.IsClosing());
}

// The screen box of a UI object.
Engine::Rect ScreenBox(const Engine::GameObject& go) {
    // Corners 0 and 2 are diagonally opposite and serve as the minimum and maximum of the box. The
    // cast is unchecked, so this may be called only for objects whose transform is a
    // RectTransform.
    const auto corners = static_cast<const Engine::RectTransform&>(go.transform()).GetWorldCorners();
    return Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// The finger, on the open-lock button of a forced popup and then on the claim button, lies on the
// button it points at and off the button's label.
TEST(UIHeroCagePopup, TheFingerRestsOnItsButtonBesideTheLabelNotOverIt) {
    CagePopupWorld f(3);
    f.rig.Progress(4, 0, true);
    UIHeroCagePopup& popup = f.Open();
    Engine::FontLibrary fonts(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites(TestSupport::DataSource());
    // The same check runs for both resting places of the finger. A failed ASSERT leaves only the
    // lambda, and the trace names the label that was being checked.
    auto check = [&](const Engine::Button& button, const char* label) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(popup.finger()->activeSelf());
        const Engine::Rect finger = ScreenBox(*popup.finger()), target = ScreenBox(button.gameObject());
        EXPECT_TRUE(finger.Overlaps(target)) << "the finger points at its button";
        const ScreenLegibility::Inspection read = ScreenLegibility::Inspect(f.w.world, fonts, sprites);
        // The inspection covers the whole world, so an overlap anywhere on the screen fails here,
        // not just one at the finger.
        EXPECT_TRUE(read.overlaps.empty()) << ScreenLegibility::Describe(read.overlaps);
        const ScreenLegibility::Reading* text = read.Find(label);
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*text});
    };
    check(*popup.openLockButton(), "Panel/OpenLockButton/Label");
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/OpenLockButton"));
    // Sixty steps are one second, past the 0.85 s by which the claim panel is up.
    f.w.world.Step(60);  // the cage opens and the claim panel comes
    ASSERT_TRUE(popup.claimPanelShown());
    check(*popup.claimButton(), "Panel/ClaimPanel/ClaimButton/Label");
}

TEST(UIHeroCagePopup, AnOpenCageClaimsTheHeroAndHandsOverToTheTavernTutorial) {
    CagePopupWorld f(3);
    // All three locks were opened earlier and no key is left, so the popup goes straight to the
    // claim panel with no tap on a lock.
    f.rig.Progress(3, 3, true);
    f.Open();
    EXPECT_TRUE(f.Shown("Panel/ClaimPanel"));
    EXPECT_EQ(f.w.driver.Find(kPopup + "Panel/ClaimPanel/ClaimHeroIcon")
                  ->GetComponent<Engine::Image>()
                  ->spriteName(),
              "hero_hercules_free");
    ASSERT_TRUE(f.w.driver.Click(kPopup + "Panel/ClaimPanel/ClaimButton"));
    EXPECT_TRUE(f.rig.Record("hercules")->IsBought());
    EXPECT_EQ(f.rig.service->KeysCollected(), 0);
    TavernTutorialStandIn* tutorial = nullptr;
    // The tutorial appears some time after the claim, so it is looked up again on each pass, for
    // at most 120 steps or two seconds. The pointer is set only once the object and its component
    // both exist.
    ASSERT_TRUE(f.w.world.RunUntil(
        [&] {
            Engine::GameObject* object = f.w.driver.Find("HeroTavernTutorial", false);
            tutorial = object ? object->GetComponent<TavernTutorialStandIn>() : nullptr;
            return tutorial != nullptr;
        },
        120));
    ASSERT_TRUE(tutorial->hero().has_value());
    EXPECT_EQ(tutorial->hero()->StoredSaveName(), "Hercules");
    EXPECT_TRUE(tutorial->gameObject().activeInHierarchy()) << "shown in the upper layer";
    EXPECT_FALSE(f.w.driver.Exists("Popup_Hero_Cage"));
}

TEST(UIHeroCagePopup, WithNoCageLeftThePopupClosesItself) {
    CagePopupWorld f(3);
    // The rig holds a single cage, so marking its hero as bought before opening leaves the popup
    // nothing to show.
    f.rig.Record("hercules")->SetIsBought(true);
    f.Open();
    EXPECT_TRUE(f.popup == nullptr || !f.w.driver.Exists("Popup_Hero_Cage"));
}

}  // namespace
