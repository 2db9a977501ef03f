/*
 * Links each coroutine to the record the scheduler reads, where the awaitables note when it may
 * resume.
 */
#include "platform/core/Routine.h"

#include <limits>

#include "platform/core/Clock.h"

namespace ss {

Routine Routine::promise_type::get_return_object() {
  auto shared = std::make_shared<detail::RoutineFrame>();
  shared->handle = std::coroutine_handle<promise_type>::from_promise(*this);
  // A raw pointer, because the record owns the coroutine and a shared one would form a cycle.
  frame = shared.get();
  return Routine(std::move(shared));
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  detail::RoutineFrame* f = h.promise().frame;
  f->resumeAt = f->clock->time + seconds;
  f->waitFrame = f->clock->frame;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  detail::RoutineFrame* f = h.promise().frame;
  // Any clock time passes, so waitFrame alone delays it.
  f->resumeAt = -std::numeric_limits<double>::infinity();
  f->waitFrame = f->clock->frame;
}

}  // namespace ss
