#pragma once
// The screenshots a run asked for (--screenshot FILE@SECONDS), taken in time order.
#include <vector>

#include "app/AppOptions.h"

namespace deeplight {

class ScreenshotPlan {
public:
    explicit ScreenshotPlan(std::vector<ScreenshotRequest> requests);
    /// Requests due at `timeSec` that are not yet taken; marks them taken.
    std::vector<ScreenshotRequest> takeDue(double timeSec);
    /// Whether a request is due at `timeSec` (without taking it).
    bool anyDue(double timeSec) const;
    bool allTaken() const { return next_ >= requests_.size(); }
    bool empty() const { return requests_.empty(); }

private:
    static constexpr double kSlackSec = 1e-6;  ///< frame times summed in float land a hair early
    std::vector<ScreenshotRequest> requests_;
    std::size_t next_ = 0;
};

}  // namespace deeplight
