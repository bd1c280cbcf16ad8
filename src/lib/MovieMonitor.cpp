/*
 * Shows frame rate, memory and stage figures in a translucent panel that ignores the mouse. Each
 * ENTER_FRAME event runs onEnterFrame, which takes a full sample once more than 1000 ms have
 * passed since the last one, counts the frame and calls render. The figures are kept as text
 * members between samples, and render rebuilds the panel from them.
 */
#include "lib/MovieMonitor.h"

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

#include "lib/Conversions.h"
#include "lib/services.h"
#include "runtime/stage.h"

namespace lib {
namespace {

constexpr const char* kListener = "MovieMonitor";
constexpr double kLineHeight = 11;
constexpr int kLines = 13;
constexpr std::uint32_t kTitleColour = 0xFFAA00, kLabelColour = 0xCCCCCC, kValueColour = 0xFFFFFF;

MovieMonitor::Memory allocatorFigures() {
  struct mallinfo2 info = mallinfo2();
  MovieMonitor::Memory m;
  // glibc reports memory-mapped blocks (hblkhd) apart from the arena figures, so they are added to
  // both the used and the total amount.
  m.direct = static_cast<double>(info.uordblks + info.hblkhd);
  m.total = static_cast<double>(info.arena + info.hblkhd);
  m.garbage = static_cast<double>(info.fordblks);
  return m;
}

std::int64_t now() {
  rt::Player* player = services().player;
  return player ? player->clock().nowMs() : 0;
}

// Every display object below a container, counted into each child container.
int countBelow(const rt::Container& c) {
  // A container with two children, one of them a container of three plain objects, gives 2 + 3 =
  // 5.
  int n = static_cast<int>(c.numChildren());
  for (const auto& child : c.children())
    if (auto* kid = dynamic_cast<const rt::Container*>(child.get())) n += countBelow(*kid);
  return n;
}

}  // namespace

MovieMonitor::MovieMonitor() {
  setName("MovieMonitor");
  setMouseChildren(false);
  setMouseEnabled(false);
  setAlpha(0.8);
  background_ = std::make_shared<rt::Picture>();
  background_->setFill(0x000000);
  field_ = std::make_shared<rt::TextField>();
  field_->setFontSize(9);
  field_->setColor(kValueColour);
  field_->setAlign(rt::Align::Left);
  addChild(background_);
  addChild(field_);
  // A dash stands for a figure not measured yet, so the panel has its full layout from the first
  // render.
  fps_ = average_ = msPerFrame_ = direct_ = maxDirectText_ = total_ = garbage_ = width_ = height_ = children_ = "-";
  previousUpdate_ = now();
  render();
  addEventListener(rt::EventType::ENTER_FRAME, kListener, [this](rt::Event&) { onEnterFrame(); });
}

MovieMonitor::~MovieMonitor() { removeEventListener(rt::EventType::ENTER_FRAME, kListener); }

const std::string& MovieMonitor::text() const { return field_->text(); }

std::string MovieMonitor::megabytes(double bytes) {
  char buf[32];
  // Uses units of 1048576 bytes: 1572864 bytes become "1.500".
  std::snprintf(buf, sizeof buf, "%.3f", bytes / 1048576.0);
  return buf;
}

void MovieMonitor::onEnterFrame() {
  const std::int64_t t = now();
  if (t - 1000 > lastSample_) {
    // The count covers the whole interval since the last sample and is not scaled to exactly one
    // second, so a long frame can stretch the interval.
    samples_.push_back(frames_);
    // Dropping the oldest count keeps the average over at most kMaxSamples samples.
    if (samples_.size() > kMaxSamples) samples_.pop_front();
    const double sum = std::accumulate(samples_.begin(), samples_.end(), 0.0);
    average_ = std::to_string(static_cast<long long>(std::lround(sum / static_cast<double>(samples_.size()))));

    // A memorySource, when set, replaces the allocator's figures.
    const Memory m = memorySource ? memorySource() : allocatorFigures();
    if (m.direct > maxDirect_) maxDirect_ = m.direct;
    direct_ = megabytes(m.direct);
    maxDirectText_ = megabytes(maxDirect_);
    total_ = megabytes(m.total);
    garbage_ = megabytes(m.garbage);

    if (rt::Stage* s = services().stage) {
      fps_ = std::to_string(frames_) + " / " + std::to_string(s->frameRate());
      const rt::Rect content = s->localBounds();
      width_ = numberText(content.w) + " / " + numberText(s->width());
      height_ = numberText(content.h) + " / " + numberText(s->height());
      children_ = std::to_string(countBelow(*s));
    }
    frames_ = 0;
    lastSample_ = t;
    sampled_ = true;
  }
  // Counted after the sampling block, so the frame that triggers a sample belongs to the next
  // interval.
  ++frames_;
  // Keeps its dash until the first sample has been taken.
  if (sampled_) msPerFrame_ = std::to_string(t - previousUpdate_);
  previousUpdate_ = t;
  render();
}

void MovieMonitor::render() {
  std::string text;
  std::vector<rt::TextField::ColorRun> runs;
  auto put = [&](const std::string& part, std::uint32_t colour) {
    // The run stores the offset at which its colour begins, so it has to be recorded before the
    // part is appended.
    runs.push_back({text.size(), colour});
    text += part;
  };
  auto title = [&](const char* t) { put(std::string(text.empty() ? "" : "\n") + t, kTitleColour); };
  auto row = [&](const char* label, const std::string& value) {
    put(std::string("\n") + label, kLabelColour);
    put(value, kValueColour);
  };
  title("FPS MONITOR");
  row("FPS: ", fps_);
  row("Minute average: ", average_);
  row("ms per frame: ", msPerFrame_);
  title("MEMORY MONITOR");
  row("Direct: ", direct_);
  row("Max direct: ", maxDirectText_);
  row("Total: ", total_);
  row("Garbage: ", garbage_);
  title("STAGE MONITOR");
  row("Width: ", width_);
  row("Height: ", height_);
  row("Children: ", children_);
  // Unchanged text leaves the field and its colour runs untouched, which spares the work on frames
  // where no figure moved.
  if (text == field_->text()) return;
  field_->setText(text);
  field_->setColorRuns(std::move(runs));
  // Three titles and ten rows make the 13 lines of kLines, so the height is 13 * 11 + 4 = 147; a
  // row added above needs kLines raised too.
  const double w = 130, h = kLines * kLineHeight + 4;
  field_->setSize(w, h);
  background_->setSize(w, h);
}

}  // namespace lib
