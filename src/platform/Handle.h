#pragma once
// Weak handles: slot index + generation. A handle to a removed object or
// component reads as none, however long it is kept (class-wide references,
// registries, delayed work).
#include <cstdint>
#include <vector>

namespace deeplight {

/// Identity of a slot in a HandleTable. Generation 0 is never live.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

/// A table of live pointers addressed by HandleId. Not thread-safe: the game
/// runs on one thread.
class HandleTable {
public:
    HandleId add(void* target);
    void remove(HandleId id);
    /// The live pointer, or nullptr when the slot was freed or reused.
    void* get(HandleId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    /// Number of live entries (tests compare it with a baseline).
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

/// Process-wide tables: handles stay meaningful across scenes and engines.
HandleTable& objectHandleTable();
HandleTable& componentHandleTable();

}  // namespace deeplight
