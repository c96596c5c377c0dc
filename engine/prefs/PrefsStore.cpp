// The free functions of platform/prefs.h: they forward to the current store.
#include "platform/prefs.h"

#include "engine/prefs/PrefsDatabase.h"
#include "platform/app.h"

namespace prowl::PrefsStore {

namespace {
// Only the setters call this: with no store open a written value is dropped and logged, while the
// getters quietly return the caller's default.
void ReportNoStore() { Log::Error("PrefsStore used with no store open"); }
}  // namespace

int GetInt(const std::string& key, int defaultValue) {
  const PrefsDatabase* store = PrefsDatabase::Current();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float GetFloat(const std::string& key, float defaultValue) {
  const PrefsDatabase* store = PrefsDatabase::Current();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
  const PrefsDatabase* store = PrefsDatabase::Current();
  if (!store) return defaultValue;
  // Null covers both an absent key and one holding an int or float. The text is copied out at
  // once, because the pointer lasts only until that key is set again or the store is destroyed.
  const std::string* value = store->FindString(key);
  return value ? *value : defaultValue;
}

void SetInt(const std::string& key, int value) {
  if (PrefsDatabase* store = PrefsDatabase::Current()) {
    store->SetInt(key, value);
  } else {
    ReportNoStore();
  }
}

void SetFloat(const std::string& key, float value) {
  if (PrefsDatabase* store = PrefsDatabase::Current()) {
    store->SetFloat(key, value);
  } else {
    ReportNoStore();
  }
}

void SetString(const std::string& key, const std::string& value) {
  if (PrefsDatabase* store = PrefsDatabase::Current()) {
    // The new value replaces one of another type: after SetInt("a", 1) and SetString("a", "x"),
    // GetInt("a", 5) returns 5.
    store->SetString(key, value);
  } else {
    ReportNoStore();
  }
}

}  // namespace prowl::PrefsStore
