// A paid hero level that the loaded save lacks is raised again from its purchase record, and
// records that do not read are refused.
#include "collection/heroes/ui/hero_upgrade_purchase.h"

#include <gtest/gtest.h>

#include "tests/collection/heroes/ui/hero_card_rig.h"

namespace {

using Bowfolk::HeroUpgradePurchase;
using HeroCardTesting::HeroCardRig;

TEST(HeroUpgradePurchase, ARecordRaisesTheSavedLevelToThePaidOneAndNeverLowersIt) {
    struct Case {
        const char* goods;
        int32_t saved;
        bool reads;
        int32_t after;
    };
    for (const Case& c :
         {Case{"3:merlin", 1, true, 3}, Case{"2:merlin", 4, true, 4}, Case{"merlin", 1, false, 1},
          Case{"0:merlin", 1, false, 1}, Case{"2x:merlin", 1, false, 1}, Case{"2:", 1, false, 1},
          Case{"2:ghost", 1, false, 1}}) {
        SCOPED_TRACE(c.goods);
        HeroCardRig f;
        f.Record("merlin")->SetLevel(c.saved);
        EXPECT_EQ(HeroUpgradePurchase::RecoverLevel(*f.heroesSave(), c.goods), c.reads);
        EXPECT_EQ(f.Record("merlin")->Level(), c.after);
    }
}

}  // namespace
