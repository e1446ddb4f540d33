#include "platform/SequenceRunner.h"

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace deeplight {

namespace {
constexpr double kDueTolerance = 1e-6;

Component* ownerOf(HandleId id) { return static_cast<Component*>(componentHandleTable().get(id)); }

/// The owner is still there, on an active object that is not being removed.
bool ownerRuns(HandleId id) {
    const Component* owner = ownerOf(id);
    return owner && owner->object().activeInHierarchy() && !owner->object().isBeingRemoved();
}
}  // namespace

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::clear() {
    for (Entry& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
    entries_.clear();
}

void SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return;
    // An object being removed ends its sequences, and so does the end of the
    // component: a new one would run its first steps on what is already gone.
    if (!owner.object().activeInHierarchy() || owner.object().isBeingRemoved() || owner.destroying_) {
        h.destroy();
        return;
    }
    entries_.push_back({owner.handleId(), h, 0.0, 0, false});
    ++owner.liveSequences_;
    const std::size_t index = entries_.size() - 1;
    if (!resume(index)) entries_[index].dead = true;
}

bool SequenceRunner::resume(std::size_t index) {
    // Indices stay valid while the sequence runs (it may start others, which
    // only append); references into the vector do not.
    Sequence::Handle h = entries_[index].handle;
    ++running_;
    h.resume();
    --running_;
    Entry& entry = entries_[index];
    if (h.done() || entry.dead || !ownerOf(entry.owner)) return false;
    arm(entry);
    return true;
}

void SequenceRunner::arm(Entry& entry) {
    const WaitRequest& w = entry.handle.promise().wait;
    entry.frame = clock_.frameCount();
    switch (w.kind) {
        case WaitRequest::Kind::GameTime: entry.due = clock_.time() + w.seconds; break;
        case WaitRequest::Kind::RealTime: entry.due = clock_.realTime() + w.seconds; break;
        default: entry.due = 0.0; break;
    }
}

bool SequenceRunner::ready(const Entry& entry) const {
    const WaitRequest& w = entry.handle.promise().wait;
    switch (w.kind) {
        case WaitRequest::Kind::NextFrame: return clock_.frameCount() > entry.frame;
        case WaitRequest::Kind::GameTime: return clock_.time() + kDueTolerance >= entry.due;
        case WaitRequest::Kind::RealTime: return clock_.realTime() + kDueTolerance >= entry.due;
        case WaitRequest::Kind::Until: return !w.until || w.until();
    }
    return true;
}

void SequenceRunner::stopAll(Component& owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner.handleId()) e.dead = true;
    }
}

void SequenceRunner::releaseOwner(HandleId owner) {
    if (Component* c = ownerOf(owner)) --c->liveSequences_;
}

void SequenceRunner::runDue() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        if (!ownerRuns(entries_[i].owner)) {
            entries_[i].dead = true;
            continue;
        }
        if (!ready(entries_[i])) continue;
        // A waitUntil condition is game code too: it may have stopped this
        // sequence or switched its object off on the way.
        if (entries_[i].dead || !ownerRuns(entries_[i].owner)) {
            entries_[i].dead = true;
            continue;
        }
        if (!resume(i)) entries_[i].dead = true;
    }
    if (running_ > 0) return;  // compaction waits for the outermost pass
    std::erase_if(entries_, [this](Entry& e) {
        if (!e.dead) return false;
        releaseOwner(e.owner);
        e.handle.destroy();
        return true;
    });
}

}  // namespace deeplight
