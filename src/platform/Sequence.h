#pragma once
// Timed sequences: steps with waits between them, written as coroutines.
//
//   Sequence intro::play() {
//       co_await waitReal(7.5);
//       engine().scenes().load("preloader_do_menu");
//   }
//   ... startSequence(play());
//
// A sequence belongs to the component that starts it and ends when that
// component's object is deactivated or removed.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/SequenceFramePool.h"

namespace deeplight {

/// What a suspended sequence waits for.
struct WaitRequest {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        // Frames come from the pool: starting a sequence does not touch the heap.
        static void* operator new(std::size_t bytes) { return SequenceFramePool::allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { SequenceFramePool::release(frame, bytes); }
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game logic throws nothing
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine to the runner.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaitable that records a wait in the sequence's promise.
struct SequenceWait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

/// Waits this long in game time (stands still while the game is paused).
inline SequenceWait waitGame(double seconds) { return {{WaitRequest::Kind::GameTime, seconds, {}}}; }
/// Waits this long in real time (runs on while the game is paused).
inline SequenceWait waitReal(double seconds) { return {{WaitRequest::Kind::RealTime, seconds, {}}}; }
/// Waits until the next frame.
inline SequenceWait nextFrame() { return {{WaitRequest::Kind::NextFrame, 0.0, {}}}; }
/// Waits until the condition holds, checked once a frame.
inline SequenceWait waitUntil(std::function<bool()> condition) {
    return {{WaitRequest::Kind::Until, 0.0, std::move(condition)}};
}

}  // namespace deeplight
