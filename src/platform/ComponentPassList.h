#pragma once
// The components one of a scene's passes visits (starts, frames, late frames,
// physics steps), in scene order. The list is kept loosely: a component is
// added whenever it may have become runnable (awoken, enabled, its object
// switched on, started) and dropped when the pass meets it and finds it not
// runnable, or finds that its class has no such handler. A pass therefore
// walks only what ran last time and what changed since, never the whole
// scene.
//
// Entries may be added while the pass runs (by the hooks it calls): one that
// falls before the component being visited waits for the next pass, as it
// would in a walk of the scene in order; one after it is met in this pass.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace deeplight {

class Component;

class ComponentPassList {
public:
    /// What a visit tells the list about the component it met.
    enum class Visit { Keep, Drop };

    /// `bit` marks membership in Component::listed_ (one bit per list).
    explicit ComponentPassList(std::uint8_t bit) : bit_(bit) {}

    /// Adds the component at its place in scene order, unless it is already
    /// listed or its class lacks the handler.
    void add(Component& c);
    /// Takes the component out at once (its object leaves the scene).
    void drop(Component& c);
    /// Visits every entry placed before `limit` in scene order:
    /// `visit(Component&)` returns Keep or Drop.
    template <class Fn>
    void run(std::uint64_t limit, Fn&& visit) {
        running_ = true;
        for (cursor_ = 0; cursor_ < items_.size(); ++cursor_) {
            if (items_[cursor_].order >= limit) break;
            Component* c = items_[cursor_].component;
            if (c && visit(*c) == Visit::Drop) kill(cursor_);
        }
        running_ = false;
        compact();
    }
    /// Drops the entries of destroyed components (before they are freed).
    void dropRemoved();
    void clear();
    void reserve(std::size_t n) { items_.reserve(n); }
    std::size_t size() const { return items_.size(); }

private:
    struct Entry {
        Component* component;  // nullptr once dropped during a pass
        std::uint64_t order;
    };
    std::size_t find(const Component& c) const;
    void kill(std::size_t index);
    void compact();

    std::uint8_t bit_;
    std::vector<Entry> items_;
    std::size_t cursor_ = 0;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace deeplight
