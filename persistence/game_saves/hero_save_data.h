#pragma once
#include <map>
#include <string>
#include <string_view>

#include "persistence/game_saves/god_info.h"
#include "persistence/game_saves/hero_info.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/save_component.h"

namespace Thornvale::Bowfolk::Save {

// The heroes' records by save key, with the troll hero's sale state.
class HeroesSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Heroes";
    bool TrollTimerOn = false;
    Engine::DateTime LastBuyTrollTime;
    int32_t HeroBuyingSource = 0;
    std::map<std::string, HeroInfo> Heroes;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("TrollTimerOn", TrollTimerOn);
        v.Field("LastBuyTrollTime", LastBuyTrollTime);
        v.Field("HeroBuyingSource", HeroBuyingSource);
        v.Field("Heroes", Heroes);
    }
};

// The gods' records by name, with the tutorial mark and the selected god.
class GodsSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "GodsSave";
    bool GodsTutorialShowed = false;
    int32_t SelectedGodIndex = 0;
    std::map<std::string, GodInfo> Gods;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("GodsTutorialShowed", GodsTutorialShowed);
        v.Field("SelectedGodIndex", SelectedGodIndex);
        v.Field("Gods", Gods);
    }
};

}  // namespace Thornvale::Bowfolk::Save
