#pragma once
// Where log lines go: kept in memory for tests and printed when echo is on.
#include <string>
#include <vector>

#include "platform/app.h"

namespace prowl {

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  static LogSink& Get();
  void Write(LogLevel level, const std::string& text);
  const std::vector<LogLine>& lines() const { return lines_; }
  // Only the text of each line, in order.
  std::vector<std::string> Texts() const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace prowl
