#pragma once
// The one console of the game: every line goes to standard output and to a
// short in-memory record that the headless runner's "expect log" reads.
#include <string>
#include <vector>

namespace platform {

void logLine(const std::string& line);
// A line that reaches standard output whenever anything does: the desktop's own figures (time to
// the first frame, frames drawn), which its benchmarks read.
void logNotice(const std::string& line);
// Lines written since start (or the last clearLogRecord), oldest first; capped.
const std::vector<std::string>& logRecord();
void clearLogRecord();
// What of the log reaches standard output (everything is recorded): every line, only the
// problems (the "Error Log:" lines, and the "Warning Log:" ones for what the game does without,
// such as sound) and notices, or nothing.
enum class LogEcho { All, Problems, Nothing };
void setLogEcho(LogEcho echo);
// Tests and the headless runner may silence standard output: All or Nothing.
void setLogEcho(bool echo);

}  // namespace platform
