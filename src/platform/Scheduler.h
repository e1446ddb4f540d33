#pragma once
// Operations of components scheduled by name after a delay in game time.
// They run even while the owner's object is inactive, never once its object
// is being removed or the owner is destroyed, and may be cancelled from
// inside any callback.
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace deeplight {

struct OperationInfo;
class Component;

class Scheduler {
public:
    /// Entries held before the list grows: a level schedules far fewer.
    static constexpr std::size_t kEntriesReserved = 256;
    Scheduler() {
        entries_.reserve(kEntriesReserved);
        dueScratch_.reserve(kEntriesReserved);
    }
    void add(Component& owner, const OperationInfo& op, double dueGameTime, double periodSec);
    void cancel(const Component& owner, std::string_view opName);
    void cancelAll(const Component& owner);
    bool isScheduled(const Component& owner, std::string_view opName) const;
    /// Runs what is due at `gameTime`, earliest first; what a callback
    /// schedules waits for a later pass.
    void runDue(double gameTime);
    /// Drops cancelled entries and those of owners that are gone.
    void dropFinished();
    /// Pending entries (dead owners are dropped as they are met).
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        HandleId owner;
        const OperationInfo* op;
        double due;
        double period;
        bool cancelled;
    };
    std::vector<Entry> entries_;
    std::vector<std::size_t> dueScratch_;
};

}  // namespace deeplight
