#pragma once
// The headless runner's script language: one command a line, played against a session on
// a virtual clock: waits, taps, keys, activation, stores, expectations, shots and state.
// Quiet lines print nothing unless interactive; failures and errors say "line N: ...".
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_set>

#include "app/session.h"
#include "platform/null_audio.h"
#include "runtime/timers.h"

namespace render {
class Renderer;
}

namespace app {

class ScriptRunner {
public:
  struct Env {
    Session& session;
    rt::VirtualClock& clock;
    platform::NullAudio& audio;
    bool realNetwork = false;  // transfers take real time: waits keep pace with them
    std::string artDir;        // for shot
    // Starts the game; gives why it could not, or "" once it runs. Called once, at the first
    // line that is not `set store`, so leading `set store` lines are there as if saved earlier.
    std::function<std::string()> start;
  };
  // interactive: every line gets one flushed answer ("ok", the failure, or state's JSON).
  ScriptRunner(Env env, std::ostream& out, bool interactive);
  ~ScriptRunner();

  enum class Result { Go, Stop, Error };
  // One line. Stop: a tap failed, the script ends. Error: a script error was printed.
  Result run(int number, const std::string& line);
  // Plays every line of a stream, then prints the summary; returns the exit status.
  int play(std::istream& in);

  int passed() const { return passed_; }
  int failed() const { return failed_; }

private:
  struct Line;
  void command(const Line& l);
  void expect(const Line& l);
  void wait(long long ms);
  // Taps target through hit testing: at its centre, else at the nearest point of its shape that
  // it takes; fails (and stops) when other objects take it everywhere.
  void tap(rt::DisplayObject* target, const std::string& what);
  void tapFailed(const std::string& expected, const std::string& found);
  std::string state() const;
  void pass();
  void fail(const std::string& expected, const std::string& found);
  void answer(const std::string& text);
  bool startGame();
  // Notes the names of the objects on the stage, for `expect hidden`.
  void remember();

  Env env_;
  std::ostream& out_;
  bool interactive_;
  int passed_ = 0, failed_ = 0;
  int line_ = 0;
  std::string text_;       // the line being played
  bool answered_ = false;  // this line has printed its answer
  bool stop_ = false;
  bool started_ = false;
  std::unique_ptr<render::Renderer> renderer_;
  std::unordered_set<std::string> seen_;  // every object name seen on the stage during the run
  std::uint64_t rememberedAt_ = 0;  // the display generation seen_ was last brought up to
};

}  // namespace app
