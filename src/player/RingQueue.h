#pragma once
// A first-in first-out queue on one growable buffer. Unlike std::deque it
// allocates only when it holds more than ever before, so cycling items
// through it (the dash's after-images) never touches the heap.
#include <cstddef>
#include <utility>
#include <vector>

namespace deeplight {

template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    /// Items it can hold before it must grow.
    std::size_t capacity() const { return items_.size(); }

    /// The item that has waited longest. Only on a non-empty queue.
    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    /// The i-th item from the front (0 is the front).
    const T& at(std::size_t i) const { return items_[(head_ + i) % items_.size()]; }

    /// Room for `n` items, so that pushing up to them never grows the queue.
    void reserve(std::size_t n) {
        if (n > items_.size()) resize(n);
    }

    void push_back(T item) {
        if (count_ == items_.size()) grow();
        items_[(head_ + count_) % items_.size()] = std::move(item);
        ++count_;
    }
    /// Takes the front item out. Only on a non-empty queue.
    T pop_front() {
        T item = std::move(items_[head_]);
        head_ = (head_ + 1) % items_.size();
        --count_;
        return item;
    }
    void clear() {
        items_.assign(items_.size(), T{});
        head_ = 0;
        count_ = 0;
    }

private:
    void grow() { resize(items_.empty() ? kFirstCapacity : items_.size() * 2); }
    void resize(std::size_t size) {
        std::vector<T> bigger(size);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(items_[(head_ + i) % items_.size()]);
        items_ = std::move(bigger);
        head_ = 0;
    }
    static constexpr std::size_t kFirstCapacity = 16;
    std::vector<T> items_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace deeplight
