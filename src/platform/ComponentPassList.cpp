/*
 * Keeps entries sorted by order_, so a pass walks in scene order and a binary search finds a
 * component. The listed_ bit guards against double entries: add sets it, while drop and kill clear
 * it. During a pass drop only blanks an entry, and compact erases the blanks afterwards.
 */
#include "platform/ComponentPassList.h"

#include <algorithm>

#include "platform/Component.h"

namespace deeplight {

void ComponentPassList::add(Component& c) {
    if ((c.listed_ & bit_) || (c.lacksHooks_ & bit_)) return;
    c.listed_ |= bit_;
    const auto at = std::lower_bound(items_.begin(), items_.end(), c.order_,
                                     [](const Entry& e, std::uint64_t order) { return e.order < order; });
    // With cursor_ at 2, an insert at index 1 pushes the visited component to 3; cursor_ must
    // follow, or the loop would visit it twice.
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, Entry{&c, c.order_});
    // Before the one being visited (or in its place): met by the next pass.
    if (running_ && index <= cursor_) ++cursor_;
}

std::size_t ComponentPassList::find(const Component& c) const {
    const auto at = std::lower_bound(items_.begin(), items_.end(), c.order_,
                                     [](const Entry& e, std::uint64_t order) { return e.order < order; });
    // A component dropped and added again within one pass leaves a blank entry with the same
    // order, so the pointer decides.
    for (auto it = at; it != items_.end() && it->order == c.order_; ++it) {
        if (it->component == &c) return static_cast<std::size_t>(it - items_.begin());
    }
    return items_.size();
}

void ComponentPassList::drop(Component& c) {
    if (!(c.listed_ & bit_)) return;
    const std::size_t index = find(c);
    c.listed_ &= static_cast<std::uint8_t>(~bit_);
    if (index == items_.size()) return;
    // Erasing now would shift later entries under cursor_ and make the pass skip one.
    if (running_) {
        kill(index);
        return;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void ComponentPassList::kill(std::size_t index) {
    Entry& e = items_[index];
    if (!e.component) return;  // already taken out by the hook it ran
    e.component->listed_ &= static_cast<std::uint8_t>(~bit_);
    e.component = nullptr;
    holes_ = true;
}

void ComponentPassList::compact() {
    if (!holes_) return;
    holes_ = false;
    std::erase_if(items_, [](const Entry& e) { return e.component == nullptr; });
}

void ComponentPassList::dropRemoved() {
    std::erase_if(items_, [](const Entry& e) { return e.component == nullptr || e.component->removed_; });
}

void ComponentPassList::clear() {
    for (const Entry& e : items_) {
        if (e.component) e.component->listed_ &= static_cast<std::uint8_t>(~bit_);
    }
    items_.clear();
    holes_ = false;
}

}  // namespace deeplight
