#pragma once
// Where log lines go: kept in memory for tests (the newest kLineCap at most)
// and printed when echo is on. Main thread only.
#include <string>
#include <vector>

#include "engine/app/BoundedRecords.h"
#include "platform/app.h"

namespace prowl {

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  static constexpr size_t kLineCap = 10000;

  static LogSink& Get();
  void Write(LogLevel level, const std::string& text);
  const std::vector<LogLine>& lines() const { return lines_.items(); }
  // Lines that went out of memory (all were still echoed).
  uint64_t droppedLines() const { return lines_.dropped(); }
  // Only the text of each line, in order.
  std::vector<std::string> Texts() const;
  void Clear() { lines_.Clear(); }
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  BoundedRecords<LogLine> lines_{kLineCap};
  bool echo_ = false;
};

}  // namespace prowl
