#include "platform/Handle.h"

namespace deeplight {

HandleId HandleTable::add(void* target) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Every slot may be freed at once: the free list grows here, with the
        // slots, not in the frame that first frees more than ever before.
        if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
    }
    slots_[index].target = target;
    ++live_;
    return {index, slots_[index].generation};
}

void HandleTable::remove(HandleId id) {
    if (get(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.target = nullptr;
    // Skip 0 on wrap-around so that a default handle never matches.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    --live_;
}

HandleTable& objectHandleTable() {
    static HandleTable table;
    return table;
}

HandleTable& componentHandleTable() {
    static HandleTable table;
    return table;
}

}  // namespace deeplight
