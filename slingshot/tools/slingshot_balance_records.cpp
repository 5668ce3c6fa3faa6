/*
 * Holds the small calculations behind the balance simulator's records: number and label text, the
 * starting presets and the choice of the next upgrade. The scheduler keeps running scores between
 * calls, so its answers depend on how often it was asked, and a career needs one of its own.
 */
#include "slingshot/tools/slingshot_balance_records.h"

#if BOWFOLK_DEVELOPMENT
#include <algorithm>
#include <fmt/format.h>

#include "engine/serialization/engine_value_fields.h"

namespace SlingshotGame {

std::string InvariantNumber(float value, int decimals) {
    std::string text = fmt::format("{:.{}f}", static_cast<double>(value), decimals);
    // Only digits after a point may be trimmed: 2.50 becomes 2.5 and 3.00 becomes 3, but 100
    // written with no decimals keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.001 at two decimals rounds to -0.00 and is trimmed to -0.
    if (text == "-0") text = "0";
    return text;
}

std::string PlayerPreset::DisplayName() const {
    const bool blank = std::all_of(Name.begin(), Name.end(), [](unsigned char c) { return std::isspace(c); });
    const std::string name = blank ? std::string("Player") : Name;
    if (!UseEndRewardMultiplier) return name;
    // Clamped as the career itself clamps it, so the label shows the multiplier really used.
    return name + " x" + InvariantNumber(std::max(0.0f, EndRewardMultiplier), 2);
}

void PlayerPreset::Visit(Engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Color", Color);
    v.Field("SlingshotWeight", SlingshotWeight);
    v.Field("CharacterWeight", CharacterWeight);
    v.Field("IncomeWeight", IncomeWeight);
    v.Field("UseEndRewardMultiplier", UseEndRewardMultiplier);
    v.Field("EndRewardMultiplier", EndRewardMultiplier);
    v.Field("DrawTrajectories", DrawTrajectories);
}

std::vector<PlayerPreset> DefaultPlayerPresets() {
    auto preset = [](const char* name, Engine::Color color, int slingshot, int character, int income) {
        PlayerPreset p;
        p.Name = name;
        p.Color = color;
        p.SlingshotWeight = slingshot;
        p.CharacterWeight = character;
        p.IncomeWeight = income;
        return p;
    };
    return {preset("Balanced", {0.25f, 0.8f, 1.0f, 1.0f}, 33, 33, 34),
            preset("Slingshot Focus", {1.0f, 0.45f, 0.2f, 1.0f}, 50, 25, 25),
            preset("Character Focus", {0.55f, 1.0f, 0.35f, 1.0f}, 25, 50, 25),
            preset("Income Focus", {1.0f, 0.85f, 0.2f, 1.0f}, 25, 25, 50)};
}

std::string SimulationResult::GetLabel() const {
    // The separator is an em dash.
    if (!Error.empty()) return PresetName + " \u2014 " + Error;
    // A career that stopped short has no final count, so a fixed lower bound is shown.
    const std::string attempts = ReachedTarget ? std::to_string(Attempts) : fmt::format(">={}", 10000);
    return fmt::format("{} \u2014 {} attempts | Slingshot {} | ", PresetName, attempts, SlingshotLevel) +
           fmt::format("Character {} | Income {}", CharacterLevel, IncomeLevel);
}

WeightedUpgradeScheduler::WeightedUpgradeScheduler(int slingshot, int character, int income)
    : weights_{std::max(0, slingshot), std::max(0, character), std::max(0, income)} {
    totalWeight_ = weights_[0] + weights_[1] + weights_[2];
}

// With weights 50, 25, 25 the picks are Slingshot, Character, Income, Slingshot, after which all
// scores are back at 0. With all weights 0 it always returns Slingshot, so callers check
// TotalWeight first.
UpgradeChoice WeightedUpgradeScheduler::Next() {
    int chosen = 0;
    for (int i = 0; i < 3; ++i) {
        scores_[i] += weights_[i];
        if (scores_[i] > scores_[chosen]) chosen = i;
    }
    scores_[chosen] -= totalWeight_;
    return static_cast<UpgradeChoice>(chosen);
}

}  // namespace SlingshotGame
#endif
