/*
 * Turns fixture contacts beginning and ending into enter, stay and exit calls for each pair of
 * colliders. Events wait in events_ until dispatch() folds them into pair counts, walks the pairs
 * to call the hooks, then sweeps for colliders that the hooks switched off. Pairs live in reusable
 * slots of pairs_ and are found through a hash index keyed on both handles and the trigger flag.
 * Hooks may destroy objects, so colliders are looked up from their handles again after calls.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/FieldCodec.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"

namespace deeplight {

namespace {

constexpr std::uint32_t kNoPair = 0xFFFFFFFFu;
// Must be a power of two: a slot is picked with hash & (size - 1), and doubling keeps that valid.
constexpr std::size_t kInitialSlots = 256;     // index slots; doubles when half full
constexpr std::size_t kInitialPairs = 128;
constexpr int kSweepPasses = 4;                // handlers that switch off more colliders: the rest waits a step

// Orders by index, then generation, so that record() can store a pair the same way round whichever
// fixture was reported first.
bool handleLess(HandleId x, HandleId y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

// The cast is unchecked: pass only handles taken from colliders. Callers must expect nullptr for
// one that is gone.
Collider* colliderFrom(HandleId h) { return static_cast<Collider*>(componentFromHandle(h)); }

/// Takes part in contacts: switched on, object active and staying.
bool isLive(const Collider* c) { return c && c->isActiveAndEnabled(); }

/// Its object can still hear about contacts (a switched-off collider's
/// object hears its own exits).
bool canHear(const Collider* c) { return c && c->object().activeInHierarchy() && !c->object().isBeingRemoved(); }

std::uint64_t mix(std::uint64_t x) {
    // splitmix64's finaliser: spreads handle bits over the whole word.
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The phase numbers follow the order of ContactTracker::Phase: 0 enter, 1 stay, 2 exit. Reordering
// that enum would call the wrong hooks.
void callHook(Component& c, bool trigger, int phase, const Contact& contact) {
    if (trigger) {
        if (phase == 0) c.onTriggerEnter(contact);
        else if (phase == 1) c.onTriggerStay(contact);
        else c.onTriggerExit(contact);
    } else {
        // Solid pairs have no stay hook, so phase 1 does nothing here.
        if (phase == 0) c.onCollisionEnter(contact);
        else if (phase == 2) c.onCollisionExit(contact);
    }
}

/// Calls the hook on every running component of `o` while `self` can hear.
void callAll(SceneObject& o, HandleId self, bool trigger, int phase, const Contact& contact) {
    // By index: a handler may add components.
    for (std::size_t k = 0; k < o.components().size(); ++k) {
        // Looked up again before each component, because the previous handler may have removed or
        // deactivated the object, which would leave `o` unusable.
        if (!canHear(colliderFrom(self))) return;
        Component* c = o.components()[k].get();
        if (c->started() && c->isActiveAndEnabled()) callHook(*c, trigger, phase, contact);
    }
}

}  // namespace

ContactTracker::ContactTracker() {
    events_.reserve(kInitialPairs);
    pairs_.reserve(kInitialPairs);
    free_.reserve(kInitialPairs);
    index_.assign(kInitialSlots, 0);
}

ContactTracker::~ContactTracker() = default;

void ContactTracker::record(const ContactEvent& event) {
    events_.push_back(event);
    ContactEvent& e = events_.back();
    // With handle indices 7 and 3 the event is stored as 3, 7. Both vectors are relative to a, so
    // they change sign with the swap: a normal of (0, 1) becomes (0, -1).
    if (handleLess(e.b, e.a)) {
        std::swap(e.a, e.b);
        e.normal = -e.normal;
        e.relativeVelocity = -e.relativeVelocity;
    }
}

// Only net counts survive a batch. A new pair that begins and ends in it returns to 0 and is
// released without an enter; an announced pair that ends and begins again continues without an
// exit.
void ContactTracker::applyEvents() {
    for (const ContactEvent& e : events_) {
        std::uint32_t i = indexFind(e.a, e.b, e.trigger);
        if (i == kNoPair) {
            if (!e.begin) continue;  // the pair already ended on our side
            i = addPair(e);
        }
        // Taken after addPair, which may grow pairs_ and move its elements.
        Pair& p = pairs_[i];
        if (e.begin) {
            // Two touching pieces of one polygon give a count of 2; when one parts the count is 1
            // and the pair still touches. The contact data is that of the latest begin.
            ++p.count;
            p.point = e.point;
            p.normal = e.normal;
            p.relativeVelocity = e.relativeVelocity;
        } else if (p.count > 0) {
            --p.count;
        }
    }
    events_.clear();
}

std::uint32_t ContactTracker::addPair(const ContactEvent& e) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[i];
    auto setSide = [](Side& s, HandleId h) {
        s.collider = h;
        const Collider* c = colliderFrom(h);
        s.object = c ? ObjectRef(&c->object()) : ObjectRef();
        s.name.clear();  // keeps the buffer: no allocation when the slot is reused
        s.tag.clear();
        s.departed = false;
    };
    setSide(p.a, e.a);
    setSide(p.b, e.b);
    p.trigger = e.trigger;
    p.used = true;
    p.announced = false;
    p.count = 0;
    // Counted before indexInsert, whose load test includes the new pair. The key and the used flag
    // must be set by then too, since a rebuild places only used pairs.
    ++live_;
    indexInsert(i);
    return i;
}

void ContactTracker::release(std::uint32_t index) {
    // Erased while the slot still holds this pair's handles, as they are needed to find its index
    // entry.
    indexErase(index);
    Pair& p = pairs_[index];
    p.used = false;
    p.count = 0;
    p.announced = false;
    free_.push_back(index);
    --live_;
}

void ContactTracker::dispatch() {
    // A handler that calls dispatch() returns here at once, so pairs_ cannot grow under the loops
    // below.
    if (dispatching_) return;
    dispatching_ = true;
    applyEvents();
    // Pairs are only added in applyEvents, so indices and references stay
    // valid while handlers run.
    const auto n = static_cast<std::uint32_t>(pairs_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        if (pairs_[i].used) advance(i);
    }
    // Handlers may have switched off or removed colliders whose pairs were
    // already served this step: they get their exits now.
    for (int pass = 0; pass < kSweepPasses; ++pass) {
        bool any = false;
        for (std::uint32_t i = 0; i < n; ++i) {
            // sweep(i) stands first so that it runs for each used pair even when `any` is already
            // true.
            if (pairs_[i].used) any = sweep(i) || any;
        }
        if (!any) break;
    }
    dispatching_ = false;
}

void ContactTracker::advance(std::uint32_t index) {
    Pair& p = pairs_[index];
    // A pair can be touching while one side is switched off. It then gets its exit but keeps its
    // count, and enters again if both sides are live while the count is above 0.
    const bool bothLive = isLive(colliderFrom(p.a.collider)) && isLive(colliderFrom(p.b.collider));
    if (p.count > 0 && bothLive) {
        if (!p.announced) {
            p.announced = true;
            deliver(index, Phase::Enter);
        } else if (p.trigger) {
            deliver(index, Phase::Stay);
        }
    } else if (p.announced) {
        p.announced = false;
        deliver(index, Phase::Exit);
    }
    // The slot stays taken until the count is 0, so later end events still find their pair.
    if (!p.announced && p.count == 0) release(index);
}

// Handles only exits owed because a side is no longer live; ordinary endings belong to advance().
bool ContactTracker::sweep(std::uint32_t index) {
    Pair& p = pairs_[index];
    if (!p.announced) return false;
    if (isLive(colliderFrom(p.a.collider)) && isLive(colliderFrom(p.b.collider))) return false;
    p.announced = false;
    deliver(index, Phase::Exit);
    if (p.count == 0) release(index);
    return true;
}

void ContactTracker::deliver(std::uint32_t index, Phase phase) {
    const Pair& p = pairs_[index];
    Contact base;
    // Only a solid enter carries point, normal and velocity; other calls see zeros.
    if (phase == Phase::Enter && !p.trigger) {
        base.point = p.point;
        base.normal = p.normal;
        base.relativeVelocity = p.relativeVelocity;
    }
    deliverTo(p.a, p.b, phase, p.trigger, base, false);
    // The second side is checked afresh, so it hears nothing if the first side's handlers removed
    // it.
    deliverTo(p.b, p.a, phase, p.trigger, base, true);
}

void ContactTracker::deliverTo(const Side& self, const Side& other, Phase phase, bool trigger, const Contact& base,
                               bool flip) {
    Collider* me = colliderFrom(self.collider);
    if (!canHear(me)) return;
    Contact c = base;
    if (flip) {
        c.normal = -c.normal;
        c.relativeVelocity = -c.relativeVelocity;
    }
    SceneObject* otherObject = other.object.get();
    c.other = otherObject;
    c.otherRef = other.object;
    // A living object gives its current name; otherwise the copy made by colliderLeaving() is
    // used.
    c.otherName = otherObject ? std::string_view(otherObject->name()) : std::string_view(other.name);
    c.otherTag = otherObject ? std::string_view(otherObject->tag()) : std::string_view(other.tag);
    Collider* them = colliderFrom(other.collider);
    c.otherCollider = them && !them->object().isBeingRemoved() ? them : nullptr;
    c.otherBody = c.otherCollider ? c.otherCollider->attachedBody() : nullptr;

    const int hook = static_cast<int>(phase);
    SceneObject& mine = me->object();
    callAll(mine, self.collider, trigger, hook, c);
    // The body's object hears its colliders' contacts too (a hitbox on a child).
    me = colliderFrom(self.collider);
    PhysicsBody* body = canHear(me) ? me->attachedBody() : nullptr;
    // The address test keeps a body on the collider's own object from hearing the contact twice.
    if (body && &body->object() != &mine) callAll(body->object(), self.collider, trigger, hook, c);
}

// Call this while the collider's object can still be read. The departed flag keeps the first copy
// if it is called again.
void ContactTracker::colliderLeaving(const Collider& collider) {
    const HandleId h = collider.handleId();
    for (Pair& p : pairs_) {
        if (!p.used) continue;
        Side* s = p.a.collider == h ? &p.a : p.b.collider == h ? &p.b : nullptr;
        if (!s || s->departed) continue;
        s->name = collider.object().name();
        s->tag = collider.object().tag();
        s->departed = true;
    }
}

// ---------------------------------------------------------------- index

std::uint64_t ContactTracker::hashOf(HandleId a, HandleId b, bool trigger) {
    // The generation is part of the key, so a reused handle index does not match an old pair. The
    // hash depends on the order of a and b, which record() has fixed.
    std::uint64_t h = mix((std::uint64_t(a.index) << 32) | a.generation);
    h = mix(h ^ ((std::uint64_t(b.index) << 32) | b.generation));
    return trigger ? mix(h + 1) : h;
}

std::uint32_t ContactTracker::indexFind(HandleId a, HandleId b, bool trigger) const {
    const std::size_t mask = index_.size() - 1;
    // Linear probing stops at an empty slot. One exists because the index is kept at most half
    // full.
    for (std::size_t slot = hashOf(a, b, trigger) & mask; index_[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t i = index_[slot] - 1;
        const Pair& p = pairs_[i];
        if (p.a.collider == a && p.b.collider == b && p.trigger == trigger) return i;
    }
    return kNoPair;
}

void ContactTracker::indexInsert(std::uint32_t pairIndex) {
    // With 256 slots the 129th pair gives 258 > 256, and the index grows to 512.
    if (live_ * 2 > index_.size()) {
        indexRebuild(index_.size() * 2);  // places every pair in use, this one too
        return;
    }
    const Pair& p = pairs_[pairIndex];
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = hashOf(p.a.collider, p.b.collider, p.trigger) & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = pairIndex + 1;
}

void ContactTracker::indexErase(std::uint32_t pairIndex) {
    const std::size_t mask = index_.size() - 1;
    const Pair& p = pairs_[pairIndex];
    std::size_t hole = hashOf(p.a.collider, p.b.collider, p.trigger) & mask;
    while (index_[hole] != pairIndex + 1) {
        if (index_[hole] == 0) return;
        hole = (hole + 1) & mask;
    }
    // Backward-shift deletion: pull later entries of the run into the hole
    // unless their home slot lies after the hole (cyclically).
    for (std::size_t next = (hole + 1) & mask; index_[next] != 0; next = (next + 1) & mask) {
        const Pair& q = pairs_[index_[next] - 1];
        const std::size_t home = hashOf(q.a.collider, q.b.collider, q.trigger) & mask;
        // An entry may move back only if its home is not between the hole and its present slot, or
        // lookups would miss it. In 8 slots with hole 6 and next 1, home 7 stays, while home 5
        // moves to slot 6.
        const bool homeInGap = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeInGap) continue;
        index_[hole] = index_[next];
        hole = next;
    }
    index_[hole] = 0;
}

// `slots` must be a power of two larger than the number of used pairs, or the probe below would
// not end.
void ContactTracker::indexRebuild(std::size_t slots) {
    index_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (!p.used) continue;
        std::size_t slot = hashOf(p.a.collider, p.b.collider, p.trigger) & mask;
        while (index_[slot] != 0) slot = (slot + 1) & mask;
        index_[slot] = i + 1;
    }
}

}  // namespace deeplight
