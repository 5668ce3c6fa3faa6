#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class TweenCore;

// Where a Tween handle finds its tween: generational slots, so a handle to a killed tween (or
// to one whose slot was reused) reads as gone. Shared with the handles so they may outlive the
// manager and its world.
class TweenTable {
public:
    struct Key {
        uint32_t index = UINT32_MAX;
        uint32_t generation = 0;
        constexpr bool operator==(const Key&) const = default;
    };

    Key Register(TweenCore* core) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        slots_[index].core = core;
        return {index, slots_[index].generation};
    }

    void Unregister(Key key) {
        if (key.index >= slots_.size() || slots_[key.index].generation != key.generation) return;
        slots_[key.index].core = nullptr;
        ++slots_[key.index].generation;
        free_.push_back(key.index);
    }

    TweenCore* Resolve(Key key) const {
        if (key.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[key.index];
        return s.generation == key.generation ? s.core : nullptr;
    }

    // Every handle reads as gone (the manager is going away).
    void Clear() {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].core) Unregister({i, slots_[i].generation});
        }
    }

private:
    struct Slot {
        TweenCore* core;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace Engine
