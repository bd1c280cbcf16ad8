/*
 * Fires one-shot and repeating callbacks when the owner calls runDue, by the clock it was given.
 * Timers live in a map by id, while an ordered set sorts them by due time, then sequence number.
 * Both must change together, since cancelling rebuilds the set's key from the stored timer.
 */
#include "runtime/timers.h"

#include <algorithm>

namespace rt {

TimerQueue::Id TimerQueue::add(std::int64_t delay, std::int64_t interval, std::function<void()> fn) {
  Id id = nextId_++;
  Timer t{clock_.nowMs() + std::max<std::int64_t>(0, delay), interval, nextSeq_++, std::move(fn)};
  order_.insert({t.due, t.seq, id});
  timers_.emplace(id, std::move(t));
  return id;
}

TimerQueue::Id TimerQueue::once(std::int64_t delayMs, std::function<void()> fn) {
  return add(delayMs, 0, std::move(fn));
}

TimerQueue::Id TimerQueue::every(std::int64_t intervalMs, std::function<void()> fn) {
  std::int64_t interval = std::max<std::int64_t>(1, intervalMs);
  return add(interval, interval, std::move(fn));
}

void TimerQueue::cancel(Id id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  order_.erase({it->second.due, it->second.seq, id});
  timers_.erase(it);
}

std::int64_t TimerQueue::nextDue() const { return order_.empty() ? -1 : std::get<0>(*order_.begin()); }

void TimerQueue::runDue() {
  const std::int64_t now = clock_.nowMs();
  while (!order_.empty()) {
    auto [due, seq, id] = *order_.begin();
    if (due > now) break;
    order_.erase(order_.begin());
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    std::function<void()> fn;
    if (it->second.interval > 0) {
      // Rescheduled before it runs, so the callback may cancel it. A clock that
      // jumped far ahead does not replay every missed tick.
      Timer& t = it->second;
      // With due 1000, interval 100 and now 1350, the next due is 1351: one firing, not four.
      // Staying past now also lets this loop end.
      t.due = std::max(due + t.interval, now + 1);
      t.seq = nextSeq_++;
      order_.insert({t.due, t.seq, id});
      fn = t.fn;
    } else {
      // Moved out and erased first, so inside its own callback a one-shot is already inactive and
      // cancelling it does nothing.
      fn = std::move(it->second.fn);
      timers_.erase(it);
    }
    if (fn) fn();
  }
}

}  // namespace rt
