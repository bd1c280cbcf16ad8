#pragma once
// Clips with a timeline: numbered frames from 1, labels, placed objects that
// live on a span of frames, and a script per frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display.h"

namespace rt {

class Clip;
class Library;

// The designed state of a placed object.
struct ObjectSpec {
  Kind kind = Kind::Picture;
  std::string name;
  double x = 0, y = 0, w = 0, h = 0;
  double scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  std::optional<std::uint32_t> tint;
  // Picture: art and flat fill; Button: up/over/down art, fill, label.
  std::string art, overArt, downArt;
  std::optional<std::uint32_t> fill;
  bool ellipse = false;
  std::string caption;
  // Text field.
  std::string text;
  double fontSize = 24;
  std::uint32_t color = 0x000000;
  bool bold = false;
  Align align = Align::Left;
  // Clip: the symbol whose timeline it plays; Container: its children.
  std::string symbol;
};

struct Placement {
  ObjectSpec design;
  int from = 1;  // first frame of its span
  int to = 1;    // last frame, inclusive
};

using FrameScript = std::function<void(Clip&)>;

struct TimelineDef {
  std::string name;
  int frameCount = 1;
  std::map<std::string, int> labels;
  std::vector<Placement> placements;  // in depth order, bottom first
  std::map<int, FrameScript> scripts;
  // Runs once when a clip of this symbol is made, before its first frame script.
  std::function<void(Clip&)> onCreate;

  int frameOfLabel(const std::string& label) const;  // 0 when unknown
  std::string labelOfFrame(int frame) const;          // "" when none
  void setScript(int frame, FrameScript fn) { scripts[frame] = std::move(fn); }
};

// Symbols by name: the timelines nested clips are made from.
class Library {
public:
  TimelineDef& define(const std::string& name);
  TimelineDef* find(const std::string& name);
  const TimelineDef* find(const std::string& name) const;
  const std::map<std::string, std::shared_ptr<TimelineDef>>& symbols() const { return symbols_; }
  // Makes a live object in its designed state.
  ObjectPtr create(const ObjectSpec& design) const;

private:
  std::map<std::string, std::shared_ptr<TimelineDef>> symbols_;
};

class Clip : public Container {
public:
  // Starts at frame 1 (its objects made and its frame-1 script run) on construction by
  // Library::create; a clip made by hand starts with start().
  Clip(std::shared_ptr<TimelineDef> def, const Library* library);

  void start();
  int currentFrame() const { return frame_; }
  std::string currentLabel() const { return def_->labelOfFrame(frame_); }
  int totalFrames() const { return def_->frameCount; }
  bool isPlaying() const { return playing_; }
  const TimelineDef& timeline() const { return *def_; }
  TimelineDef& timeline() { return *def_; }
  const Library* library() const { return library_; }

  // Going to the frame already shown only stops; otherwise objects leave or are made
  // fresh by their spans and the frame's script runs.
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void nextFrame();
  void prevFrame();
  // One frame tick while playing: advance, looping after the last frame.
  void advance();

private:
  void enterFrame(int frame);
  int resolve(const std::string& label) const;

  std::shared_ptr<TimelineDef> def_;
  const Library* library_;
  int frame_ = 0;
  bool playing_ = false;
  std::map<int, std::weak_ptr<DisplayObject>> live_;  // placement index -> live object
};

}  // namespace rt
