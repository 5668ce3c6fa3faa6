/*
 * Holds how many projectiles the pool may keep per type and in total. A visitor fills both limits,
 * and a reading visitor also has them checked at once.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/game_configs/config_range_check.h"
#include "persistence/settings/settings.h"

namespace Bowfolk::Settings {

// The limits of the projectile pool.
class ProjectilePoolSettings final : public Thornvale::Settings::TypedSettings<ProjectilePoolSettings> {
public:
    static constexpr std::string_view kTypeName = "ProjectilePoolSettings";

    int32_t MaxPerType() const { return maxPerType_; }
    // The setters store the value as given; the check runs only in Visit.
    void SetMaxPerType(int32_t value) { maxPerType_ = value; }
    int32_t MaxTotal() const { return maxTotal_; }
    void SetMaxTotal(int32_t value) { maxTotal_ = value; }

    // A deployment may replace the asset: negative limits read back as the defaults (one line each).
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MaxPerType", maxPerType_);
        v.Field("MaxTotal", maxTotal_);
        // Writing must not alter the values, so the check runs only after a read. A MaxPerType of
        // -1 becomes 30, while 0 is not negative and stays.
        if (v.IsReading()) {
            const Thornvale::Configs::ConfigRangeCheck check(kTypeName);
            check.NonNegative("MaxPerType", maxPerType_, kDefaultMaxPerType);
            check.NonNegative("MaxTotal", maxTotal_, kDefaultMaxTotal);
        }
    }

private:
    // These serve both as the starting values and as the fallbacks of the check, so the two cannot
    // drift apart.
    static constexpr int32_t kDefaultMaxPerType = 30;
    static constexpr int32_t kDefaultMaxTotal = 90;
    int32_t maxPerType_ = kDefaultMaxPerType;
    int32_t maxTotal_ = kDefaultMaxTotal;
};

}  // namespace Bowfolk::Settings
