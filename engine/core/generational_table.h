#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// Names one entry of a generational table; a stale key (its slot freed or reused) resolves to nothing.
struct GenerationalKey {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    constexpr bool operator==(const GenerationalKey&) const = default;
};

// Slots whose generation moves on when freed, so weak handles to gone entries read as empty.
template <typename T>
class GenerationalTable {
public:
    using Key = GenerationalKey;

    Key Register(T* entry) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        slots_[index].entry = entry;
        return {index, slots_[index].generation};
    }

    void Unregister(Key key) {
        if (key.index >= slots_.size() || slots_[key.index].generation != key.generation) return;
        slots_[key.index].entry = nullptr;
        ++slots_[key.index].generation;
        free_.push_back(key.index);
    }

    T* Resolve(Key key) const {
        if (key.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[key.index];
        return s.generation == key.generation ? s.entry : nullptr;
    }

    // Every key reads as gone (the owner is going away).
    void Clear() {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].entry) Unregister({i, slots_[i].generation});
    }

    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        T* entry;
        uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace Engine
