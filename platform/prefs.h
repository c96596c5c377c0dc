#pragma once
// Saved keys: integers, floats and strings by key. A key never written reads
// as 0, 0.0 or the empty string (or the default passed in). Reads are served
// from memory; every Set reaches the database before it returns, so a crash
// of the process right after a Set loses nothing.
// Main thread only: other threads reach the engine through platform/mainthread.h.
#include <string>

namespace prowl {

namespace PrefsStore {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
}  // namespace PrefsStore

}  // namespace prowl
