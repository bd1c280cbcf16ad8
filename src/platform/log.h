#pragma once
// The one console of the game: every line goes to standard output and to a
// short in-memory record that the headless runner's "expect log" reads.
#include <string>
#include <vector>

namespace platform {

void logLine(const std::string& line);
// Lines written since start (or the last clearLogRecord), oldest first; capped.
const std::vector<std::string>& logRecord();
void clearLogRecord();
// Tests and the headless runner may silence standard output.
void setLogEcho(bool echo);

}  // namespace platform
