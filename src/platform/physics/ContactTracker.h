#pragma once
// Trigger and collision bookkeeping between physics steps: Box2D's callbacks
// record fixture contacts here; after the step they become enter, stay and
// exit events per pair of colliders.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace deeplight {

class Collider;
struct Contact;

/// One fixture contact beginning or ending, as Box2D reported it.
struct ContactEvent {
    HandleId a;                    ///< collider of the first fixture
    HandleId b;                    ///< collider of the second fixture
    bool begin = false;            ///< began (true) or ended
    bool trigger = false;          ///< either fixture is a trigger
    Vec2 point{0.0f, 0.0f};        ///< world contact point (solid contacts)
    Vec2 normal{0.0f, 0.0f};       ///< from a towards b (solid contacts)
    Vec2 relativeVelocity{0.0f, 0.0f};  ///< b's velocity minus a's at the point
};

/// Counts touching fixture pairs per collider pair (a polygon split into
/// pieces, or a terrain, is one collider) and delivers, after each step:
/// enter when a pair starts touching, stay every later step while it does
/// (triggers), exit when it stops or when either side is switched off,
/// deactivated or removed. A side whose object is inactive or being removed
/// receives nothing more. No pointer is kept across steps: pairs hold handles.
class ContactTracker {
public:
    ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;
    ~ContactTracker();

    /// From a Box2D callback: only stores the event.
    void record(const ContactEvent& event);
    /// Applies the recorded events, then delivers this step's events.
    void dispatch();
    /// A collider leaves the world: its object's name and tag are kept for
    /// exits delivered after the object is gone.
    void colliderLeaving(const Collider& collider);
    /// Live collider pairs (touching or waiting for their exit).
    std::size_t pairCount() const { return live_; }

private:
    struct Side {
        HandleId collider;
        ObjectRef object;
        std::string name;        // kept only once the collider leaves
        std::string tag;
        bool departed = false;
    };
    struct Pair {
        Side a, b;
        bool trigger = false;
        bool used = false;
        bool announced = false;  // enter delivered, exit not yet
        int count = 0;           // touching fixture pairs
        Vec2 point{0.0f, 0.0f};
        Vec2 normal{0.0f, 0.0f};
        Vec2 relativeVelocity{0.0f, 0.0f};
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    void applyEvents();
    std::uint32_t addPair(const ContactEvent& e);
    void release(std::uint32_t index);
    void advance(std::uint32_t index);
    bool sweep(std::uint32_t index);
    void deliver(std::uint32_t index, Phase phase);
    void deliverTo(const Side& self, const Side& other, Phase phase, bool trigger, const Contact& base, bool flip);

    // Open-addressing index from a pair's key to its slot in pairs_.
    static std::uint64_t hashOf(HandleId a, HandleId b, bool trigger);
    void indexInsert(std::uint32_t pairIndex);
    void indexErase(std::uint32_t pairIndex);
    std::uint32_t indexFind(HandleId a, HandleId b, bool trigger) const;
    void indexRebuild(std::size_t slots);

    std::vector<ContactEvent> events_;
    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> index_;  // pair index + 1, 0 for an empty slot
    std::size_t live_ = 0;
    bool dispatching_ = false;
};

}  // namespace deeplight
