#pragma once
#include <cstdint>
#include <string_view>

#include "persistence/settings/settings.h"

namespace Bowfolk::Settings {

// The limits of the projectile pool.
class ProjectilePoolSettings final : public Thornvale::Settings::TypedSettings<ProjectilePoolSettings> {
public:
    static constexpr std::string_view kTypeName = "ProjectilePoolSettings";

    int32_t MaxPerType() const { return maxPerType_; }
    void SetMaxPerType(int32_t value) { maxPerType_ = value; }
    int32_t MaxTotal() const { return maxTotal_; }
    void SetMaxTotal(int32_t value) { maxTotal_ = value; }

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("MaxPerType", maxPerType_);
        v.Field("MaxTotal", maxTotal_);
    }

private:
    int32_t maxPerType_ = 30;
    int32_t maxTotal_ = 90;
};

}  // namespace Bowfolk::Settings
