#pragma once
// Runs the timed sequences of every component, once a frame.
#include <vector>

#include "platform/Handle.h"
#include "platform/Sequence.h"

namespace deeplight {

class Component;
class Clock;

class SequenceRunner {
public:
    /// Sequences held before the list grows: a level runs far fewer at once.
    static constexpr std::size_t kEntriesReserved = 256;
    explicit SequenceRunner(const Clock& clock) : clock_(clock) { entries_.reserve(kEntriesReserved); }
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    /// Runs the sequence up to its first wait and keeps it if it waits.
    void start(Component& owner, Sequence sequence);
    /// Ends every sequence of `owner` (safe from inside one of them).
    void stopAll(Component& owner);
    /// Resumes every sequence whose wait is over.
    void runDue();
    std::size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        HandleId owner;
        Sequence::Handle handle;
        double due = 0.0;
        std::uint64_t frame = 0;
        bool dead = false;
    };
    /// Resumes one entry; false when the sequence finished.
    bool resume(std::size_t index);
    void arm(Entry& entry);
    bool ready(const Entry& entry) const;
    void releaseOwner(HandleId owner);

    const Clock& clock_;
    std::vector<Entry> entries_;
    int running_ = 0;
};

}  // namespace deeplight
