/*
 * Sorts the requests by time once, then hands them out from a cursor, next_, that only moves
 * forward.
 */
#include "app/ScreenshotPlan.h"

#include <algorithm>

namespace deeplight {

ScreenshotPlan::ScreenshotPlan(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {
    // Stable, so two requests for the same second keep the order they were given in.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.atSec < b.atSec; });
}

std::vector<ScreenshotRequest> ScreenshotPlan::takeDue(double timeSec) {
    std::vector<ScreenshotRequest> due;
    while (anyDue(timeSec)) due.push_back(requests_[next_++]);
    return due;
}

bool ScreenshotPlan::anyDue(double timeSec) const {
    return next_ < requests_.size() && requests_[next_].atSec <= timeSec + kSlackSec;
}

}  // namespace deeplight
