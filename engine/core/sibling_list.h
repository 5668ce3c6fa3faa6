#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// The ordered children of a transform, or the root objects of a scene. Removing an entry costs
// O(1): it leaves a hole, and the holes go in one pass the next time the order is read, so that a
// frame destroying a thousand siblings stays linear. Each element remembers its slot in the list
// (`listSlot_`, reachable by this class as a friend).
template <typename T>
class SiblingList {
public:
    // The live entries in order.
    const std::vector<T*>& items() const {
        Compact();
        return items_;
    }
    size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    T* back() const {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i]) return items_[i];
        return nullptr;
    }

    void PushBack(T* item) {
        item->listSlot_ = items_.size();
        items_.push_back(item);
    }
    // At a position among the live entries (clamped to the end).
    void Insert(size_t index, T* item) {
        Compact();
        index = std::min(index, items_.size());
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
        Renumber(index);
    }
    // Does nothing for an item that is not in the list.
    void Remove(T* item) {
        size_t slot = item->listSlot_;
        if (slot >= items_.size() || items_[slot] != item) {
            const auto it = std::find(items_.begin(), items_.end(), item);
            if (it == items_.end()) return;
            slot = static_cast<size_t>(it - items_.begin());
        }
        if (slot + 1 == items_.size()) {
            items_.pop_back();
            while (!items_.empty() && !items_.back()) {
                items_.pop_back();
                --holes_;
            }
            return;
        }
        items_[slot] = nullptr;
        ++holes_;
    }
    // The position among the live entries, or -1.
    int IndexOf(const T* item) const {
        Compact();
        const size_t slot = item->listSlot_;
        if (slot < items_.size() && items_[slot] == item) return static_cast<int>(slot);
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    // Empties the list and hands back the live entries in order.
    std::vector<T*> TakeAll() {
        Compact();
        std::vector<T*> out = std::move(items_);
        items_.clear();
        return out;
    }
    void Clear() {
        items_.clear();
        holes_ = 0;
    }

private:
    void Compact() const {
        if (holes_ == 0) return;
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
        holes_ = 0;
        Renumber(0);
    }
    void Renumber(size_t from) const {
        for (size_t i = from; i < items_.size(); ++i) items_[i]->listSlot_ = i;
    }

    // Mutable: reading the order settles the holes left by earlier removals.
    mutable std::vector<T*> items_;
    mutable size_t holes_ = 0;
};

}  // namespace Engine
