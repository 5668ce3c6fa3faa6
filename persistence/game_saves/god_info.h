#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_scheduler.h"

namespace Thornvale::Bowfolk::Save {

// One god's saved level; asks for a save on change once it has the scheduler.
class GodInfo {
public:
    GodInfo() = default;
    explicit GodInfo(int32_t level) : level_(level) {}

    void SetSaveScheduler(Thornvale::Saves::ISaveScheduler* scheduler) { scheduler_ = scheduler; }
    int32_t Level() const { return level_; }
    void SetLevel(int32_t level) {
        level_ = level;
        if (scheduler_) scheduler_->ScheduleSave();
    }
    void Visit(Engine::FieldVisitor& v) { v.Field("Level", level_); }

private:
    int32_t level_ = 0;
    Thornvale::Saves::ISaveScheduler* scheduler_ = nullptr;
};

}  // namespace Thornvale::Bowfolk::Save
