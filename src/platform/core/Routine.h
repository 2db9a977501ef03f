#pragma once
// Timed routines: C++20 coroutines that wait game time between their steps.
//
//   Routine Blink() { for (;;) { Toggle(); co_await Wait(0.5f); } }
//
// Building a routine (calling the function) runs nothing. Component::StartRoutine runs it at once
// up to its first wait; the frame loop resumes it in the first frame whose clock has reached the
// end of the wait (a wait never ends in the frame it began: Wait(0.0001f) means the next frame).
// The component that started it owns it: removing the component or its object ends the routine.
// A stopped routine never resumes by itself; starting the same handle again goes on where it was.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace ss {

class Component;
struct Clock;

namespace detail {
struct RoutineFrame {
  std::coroutine_handle<> handle;
  Component* owner = nullptr;
  const Clock* clock = nullptr;
  double resumeAt = 0;
  std::uint64_t waitFrame = 0;  ///< frame in which the current wait began
  bool scheduled = false;       ///< started and not stopped
  bool listed = false;          ///< held by the scene's scheduler
  bool done = false;
  RoutineFrame() = default;
  RoutineFrame(const RoutineFrame&) = delete;
  RoutineFrame& operator=(const RoutineFrame&) = delete;
  ~RoutineFrame() { Kill(); }
  void Kill() {
    if (handle) handle.destroy();
    handle = {};
    done = true;
    scheduled = false;
  }
};
}  // namespace detail

/// A handle to a timed routine. Copies share the same routine.
class Routine {
 public:
  struct promise_type {
    detail::RoutineFrame* frame = nullptr;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  bool Valid() const { return frame_ != nullptr; }
  /// Started, not stopped and not finished.
  bool Running() const { return frame_ && frame_->scheduled && !frame_->done; }
  bool Done() const { return frame_ && frame_->done; }

 private:
  friend class Component;
  friend class Scene;
  explicit Routine(std::shared_ptr<detail::RoutineFrame> frame) : frame_(std::move(frame)) {}
  std::shared_ptr<detail::RoutineFrame> frame_;
};

/// Awaitable: resume after `seconds` of game time.
struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace ss
