#pragma once
// The analytics front: one session per run, and the event "Game started" with the screen's
// resolution.
namespace lib {

class GameFlurry {
public:
  GameFlurry() = delete;
  static constexpr const char* GAME_STARTED = "Game started";
  static constexpr int SESSION_CONTINUE_SECONDS = 100;

  // Sets the client up: wrapper, app version, event logging on, session continuation.
  static void init();
  // Sets the client up if needed, starts the session and logs "Game started".
  static void startSession();
  static void endSession();

  static bool inited() { return inited_; }
  // Back to the start of a run (the client's wrapper disposed).
  static void reset();

private:
  static inline bool inited_ = false;
};

}  // namespace lib
