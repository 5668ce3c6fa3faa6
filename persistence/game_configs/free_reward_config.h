#pragma once
#include <string_view>

#include "persistence/configs/config.h"

namespace Bowfolk {

// When the free rewards refresh once all of them are claimed.
class FreeRewardConfig final : public Thornvale::Configs::TypedConfig<FreeRewardConfig> {
public:
    static constexpr std::string_view kTypeName = "FreeRewardConfig";

    float RefreshIntervalHours = 24.0f;

    void Visit(Engine::FieldVisitor& v) override { v.Field("RefreshIntervalHours", RefreshIntervalHours); }
};

}  // namespace Bowfolk
