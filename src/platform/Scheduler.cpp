#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"

namespace deeplight {

namespace {
// Due times are sums of float frame times; allow for their rounding.
constexpr double kDueTolerance = 1e-6;
}

void Scheduler::add(Component& owner, const OperationInfo& op, double dueGameTime, double periodSec) {
    entries_.push_back({owner.handleId(), &op, dueGameTime, periodSec, false});
}

void Scheduler::cancel(const Component& owner, std::string_view opName) {
    for (Entry& e : entries_) {
        if (e.owner == owner.handleId() && e.op->name == opName) e.cancelled = true;
    }
}

void Scheduler::cancelAll(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner.handleId()) e.cancelled = true;
    }
}

bool Scheduler::isScheduled(const Component& owner, std::string_view opName) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner.handleId() && e.op->name == opName;
    });
}

void Scheduler::runDue(double gameTime) {
    dueScratch_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.cancelled && e.due <= gameTime + kDueTolerance) dueScratch_.push_back(i);
    }
    // Entries keep the order they were added in, so among equal due times the
    // lower index came first.
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
        const double dueA = entries_[a].due;
        const double dueB = entries_[b].due;
        return dueA != dueB ? dueA < dueB : a < b;
    });
    for (std::size_t index : dueScratch_) {
        // Re-read each time: a callback may cancel entries or add new ones.
        Entry& e = entries_[index];
        if (e.cancelled) continue;
        auto* owner = static_cast<Component*>(componentHandleTable().get(e.owner));
        // An object being removed is gone for the game (no more calls, asks
        // ignored): its work dies with it rather than run once more.
        if (!owner || owner->object().isBeingRemoved()) {
            e.cancelled = true;
            continue;
        }
        if (e.period > 0.0) {
            e.due += e.period;
        } else {
            e.cancelled = true;
        }
        const OperationInfo* op = e.op;
        op->invoke(*owner, OpArg{});
    }
    dropFinished();
}

void Scheduler::dropFinished() {
    std::erase_if(entries_, [](const Entry& e) {
        return e.cancelled || componentHandleTable().get(e.owner) == nullptr;
    });
}

}  // namespace deeplight
