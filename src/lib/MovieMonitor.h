#pragma once
// A development panel: frame rate, memory and display figures, sampled once a second.
// It updates on every frame while it is on the stage, also while hidden.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display.h"

namespace lib {

class MovieMonitor : public rt::Container {
public:
  static constexpr std::size_t kMaxSamples = 60;

  // Bytes: in use by the program's allocations, held from the system in all, held but unused.
  struct Memory {
    double direct = 0, total = 0, garbage = 0;
  };
  // Where the figures come from; empty: the allocator's own statistics.
  static inline std::function<Memory()> memorySource;

  MovieMonitor();
  ~MovieMonitor() override;

  const std::string& text() const;
  // The panel's text field: titles, labels and values in colours of their own.
  const rt::TextField& field() const { return *field_; }
  // One frame entry (what the enter-frame listener runs).
  void onEnterFrame();

  // bytes / 1048576 with three decimals.
  static std::string megabytes(double bytes);

private:
  void render();

  std::shared_ptr<rt::Picture> background_;
  std::shared_ptr<rt::TextField> field_;
  int frames_ = 0;
  std::int64_t previousUpdate_ = 0;
  std::int64_t lastSample_ = 0;
  double maxDirect_ = 0;
  std::deque<int> samples_;
  bool sampled_ = false;
  std::string fps_, average_, msPerFrame_, direct_, maxDirectText_, total_, garbage_, width_, height_, children_;
};

}  // namespace lib
