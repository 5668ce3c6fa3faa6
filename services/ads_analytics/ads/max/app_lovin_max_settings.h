#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Ads::Max {

// The mediation SDK's key and ad unit ids ("Settings/AppLovinMaxSettings"). The shipped file is
// empty / "dummy_id"; a deployment ships its own, as it does its save encryption settings. The
// values never reach a log or a trace.
class AppLovinMaxSettings {
public:
    static constexpr const char* kAssetName = "Settings/AppLovinMaxSettings";
    static constexpr const char* Name = "AppLovinMaxSettings";
    static constexpr const char* DummyId = "dummy_id";

    std::string SdkKey;
    std::string IosInterstitialAdUnitId = DummyId;
    std::string IosRewardedAdUnitId = DummyId;
    std::string IosBannerAdUnitId = DummyId;
    std::string AndroidInterstitialAdUnitId = DummyId;
    std::string AndroidRewardedAdUnitId = DummyId;
    std::string AndroidBannerAdUnitId = DummyId;

    // This build runs as Android, so the Android ids serve.
    const std::string& InterstitialAdUnitId() const { return AndroidInterstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return AndroidRewardedAdUnitId; }
    const std::string& BannerAdUnitId() const { return AndroidBannerAdUnitId; }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("SdkKey", SdkKey);
        v.Field("IosInterstitialAdUnitId", IosInterstitialAdUnitId);
        v.Field("IosRewardedAdUnitId", IosRewardedAdUnitId);
        v.Field("IosBannerAdUnitId", IosBannerAdUnitId);
        v.Field("AndroidInterstitialAdUnitId", AndroidInterstitialAdUnitId);
        v.Field("AndroidRewardedAdUnitId", AndroidRewardedAdUnitId);
        v.Field("AndroidBannerAdUnitId", AndroidBannerAdUnitId);
    }
};

}  // namespace Thornvale::Ads::Max
