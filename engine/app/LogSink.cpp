/*
 * Keeps log lines in a capped in-memory history and, with echo on, also prints them; the Log
 * functions all write to the one sink that Get() returns.
 */
#include "engine/app/LogSink.h"

#include <cstdio>

namespace prowl {

LogSink& LogSink::Get() {
  static LogSink sink;
  return sink;
}

void LogSink::Write(LogLevel level, const std::string& text) {
  lines_.Add({level, text});
  if (echo_) {
    // Warnings and errors go to stderr, so redirecting stdout captures Info lines alone.
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    std::fprintf(out, "%s%s\n", prefix, text.c_str());
    // Flushed line by line, because a redirected stdout is usually buffered and would otherwise
    // fall behind stderr.
    std::fflush(out);
  }
}

std::vector<std::string> LogSink::Texts() const {
  std::vector<std::string> out;
  out.reserve(lines().size());
  for (const auto& l : lines()) out.push_back(l.text);
  return out;
}

namespace Log {
void Info(const std::string& line) { LogSink::Get().Write(LogLevel::Info, line); }
void Warning(const std::string& line) { LogSink::Get().Write(LogLevel::Warning, line); }
void Error(const std::string& line) { LogSink::Get().Write(LogLevel::Error, line); }
}  // namespace Log

}  // namespace prowl
