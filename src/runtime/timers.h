#pragma once
// Timers ordered by due time, then by the order they were scheduled.
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>

namespace rt {

class Clock {
public:
  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
};

class VirtualClock : public Clock {
public:
  std::int64_t nowMs() const override { return now_; }
  void set(std::int64_t t) { now_ = t; }
  void advance(std::int64_t ms) { now_ += ms; }

private:
  std::int64_t now_ = 0;
};

class TimerQueue {
public:
  using Id = std::uint64_t;
  explicit TimerQueue(const Clock& clock) : clock_(clock) {}

  // A one-shot timer; fires once after delayMs.
  Id once(std::int64_t delayMs, std::function<void()> fn);
  // A repeating timer; fires every intervalMs (at least 1) until cancelled.
  Id every(std::int64_t intervalMs, std::function<void()> fn);
  void cancel(Id id);
  bool active(Id id) const { return timers_.count(id) != 0; }
  // Fires every timer due by now, in order; timers made while firing that are
  // already due fire too.
  void runDue();
  // Due time of the next timer, or -1 when none.
  std::int64_t nextDue() const;
  std::size_t size() const { return timers_.size(); }
  const Clock& clock() const { return clock_; }

private:
  struct Timer {
    std::int64_t due;
    std::int64_t interval;  // 0 for one-shot
    std::uint64_t seq;
    std::function<void()> fn;
  };
  Id add(std::int64_t delay, std::int64_t interval, std::function<void()> fn);

  const Clock& clock_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::unordered_map<Id, Timer> timers_;
  std::set<std::tuple<std::int64_t, std::uint64_t, Id>> order_;
};

}  // namespace rt
