/*
 * Replays this object's path on a follower through a queue of positions: each physics step appends
 * one and, once the lag is filled, consumes the oldest.
 */
#include "player/testFollow.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/Engine.h"

namespace deeplight {

void testFollow::awake() {
    storedPositions.clear();
    storedPositions.reserve(static_cast<std::size_t>(std::max(followDistance, 0)) + 2);  // the trail never grows in play
    if (!followingMe) engine().log().write("The FollowingMe gameobject was not set");
    if (followDistance == 0) engine().log().write("Please set distance higher then 0");
}

void testFollow::physicsStep() {
    storedPositions.push_back(transform().position());
    // With a distance of 3 the fourth step makes the size 4, and the front is the position from
    // three steps ago. Zero or a negative distance gives no lag.
    if (storedPositions.size() > static_cast<std::size_t>(std::max(followDistance, 0))) {
        if (SceneObject* follower = followingMe.get()) follower->transform().setPosition(storedPositions.front());
        storedPositions.pop_front();
    }
}

void testFollow::describe(TypeBuilder<testFollow>& t) {
    t.field("followingMe", &testFollow::followingMe).field("followDistance", &testFollow::followDistance);
}

}  // namespace deeplight
