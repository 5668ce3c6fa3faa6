#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Ads::Fake {

// The fake provider's templates ("Settings/FakeAdsSettings"): its ad window and its banner.
class FakeAdsSettings {
public:
    static constexpr const char* kAssetName = "Settings/FakeAdsSettings";

    std::string window = "UI/FakeAds/FakeAdsWindow";
    std::string banner = "UI/FakeAds/FakeBanner";

    void Visit(Engine::FieldVisitor& v) {
        v.Field("window", window);
        v.Field("banner", banner);
    }
};

}  // namespace Thornvale::Ads::Fake
