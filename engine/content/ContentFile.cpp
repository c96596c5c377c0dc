/*
 * Reads JSON content files from disk and words the errors that loaders report about them.
 * ContentFile::Read gets the text through ReadRegularFile, which refuses special and oversized
 * files, and hands it to Parse, which turns a JSON library exception into a ContentError. Loaders
 * then walk root(), build the position of each value with JsonPointer, and call Fail with it and
 * often JsonKind's wording. Fail shortens the pointer, escapes control characters and throws.
 */
#include "engine/content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace prowl {

namespace {

// Longest pointer shown whole, and the steps kept at each end of a longer one.
constexpr size_t kMaxPointerChars = 120;
// Counts steps at each end, so up to twice this many survive.
constexpr size_t kKeptSteps = 6;
// Longest single step (a member name) shown whole.
constexpr size_t kMaxStepChars = 32;

// Lowers the first letter because the text follows a colon inside a longer message: "No such file
// or directory" becomes "no such file or directory".
std::string ErrnoText(int error) {
  std::string text = std::strerror(error);
  // The cast matters: tolower is undefined for a negative char other than EOF.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Meant for modes already known not to be regular files; the last return covers whatever the tests
// above it miss.
std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

// One line whatever a member name holds: control characters as escapes.
std::string OneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Compared as unsigned, since bytes of UTF-8 text from 0x80 up can be negative as char and
    // would then pass the < 0x20 test and be escaped.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// On failure text is left empty and reason says why; on success reason is not touched.
bool ReadRegularFile(const std::filesystem::path& path, std::string& text, std::string& reason) {
  text.clear();
  // Non-blocking: opening a FIFO for reading would wait for a writer. The
  // check is on the opened file, so nothing can swap the file in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  // Closes the descriptor on every way out below, including an exception from a string that cannot
  // grow.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = FileKind(st.st_mode) + ", not a regular file";
    return false;
  }
  // The shift turns bytes back into MiB: 64 << 20 bytes reads as "larger than 64 MiB".
  const std::string tooLarge = "larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MiB";
  // Turns away a file already too large before any memory is reserved for it; the read loop
  // enforces the same limit on what actually arrives.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxContentFileBytes) {
    reason = tooLarge;
    return false;
  }
  text.reserve(static_cast<size_t>(st.st_size));
  // Read to the end rather than trusting the size: the file may grow or shrink.
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      reason = ErrnoText(errno);
      text.clear();
      return false;
    }
    // Tested before appending, so text never exceeds the limit, while a file of exactly that size
    // is still accepted.
    if (text.size() + static_cast<size_t>(n) > kMaxContentFileBytes) {
      reason = tooLarge;
      text.clear();
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Works in two stages: long steps are cut first, then steps in the middle are dropped if there are
// still too many.
std::string ShortPointer(const std::string& pointer) {
  if (pointer.size() <= kMaxPointerChars) return pointer;
  std::vector<std::string> steps;
  for (size_t at = 0; at < pointer.size();) {
    // Searching from at + 1 skips the step's own slash. Each piece keeps that slash, so joining
    // the pieces needs no separator.
    size_t next = pointer.find('/', at + 1);
    if (next == std::string::npos) next = pointer.size();
    std::string step = pointer.substr(at, next - at);  // with its leading '/'
    // A name of 40 characters makes a step of 41 with its slash; it is cut to the slash, 29
    // characters and "...", 33 in all.
    if (step.size() > kMaxStepChars + 1) step = step.substr(0, kMaxStepChars - 2) + "...";
    steps.push_back(std::move(step));
    at = next;
  }
  std::string out;
  // Up to 13 steps are shown in full, since dropping one step for a "(1 more)" marker would gain
  // little.
  if (steps.size() <= 2 * kKeptSteps + 1) {
    for (const auto& s : steps) out += s;
    return out;
  }
  for (size_t i = 0; i < kKeptSteps; ++i) out += steps[i];
  // With 20 steps, the first 6 and last 6 stay and the middle reads "/...(8 more)".
  out += "/...(" + std::to_string(steps.size() - 2 * kKeptSteps) + " more)";
  for (size_t i = steps.size() - kKeptSteps; i < steps.size(); ++i) out += steps[i];
  return out;
}

// The error carries the relative name first, as other content errors do, and the full path in
// brackets to show where it was looked for.
std::shared_ptr<const ContentFile> ContentFile::Read(const std::filesystem::path& contentDir,
                                                     const std::string& relativeName) {
  const std::filesystem::path path = contentDir / relativeName;
  std::string text, reason;
  if (!ReadRegularFile(path, text, reason))
    throw ContentError(relativeName + ": cannot read the file (" + path.string() + "): " + reason);
  return Parse(relativeName, text);
}

std::shared_ptr<const ContentFile> ContentFile::Parse(const std::string& relativeName, const std::string& text) {
  try {
    // Uses new because the constructor is private and make_shared could not reach it.
    return std::shared_ptr<const ContentFile>(new ContentFile(relativeName, Json::parse(text.data(), text.data() + text.size())));
  } catch (const Json::exception& e) {
    // nlohmann's text reads "[json.exception.parse_error.101] parse error at
    // line 3, column 5: ..."; keep the part a content author needs. A number
    // too big for a double (1e999) is its out_of_range, not a parse error.
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
      if (auto end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    }
    throw ContentError(relativeName + ": malformed JSON: " + what);
  }
}

void ContentFile::Fail(const std::string& pointer, const std::string& what) const {
  // Escaping covers the whole message, as what may also quote names from the file. The empty
  // pointer, meaning the root, is shown as "/", as in "build.json: /: ...".
  throw ContentError(OneLine(name_ + ": " + (pointer.empty() ? "/" : ShortPointer(pointer)) + ": " + what));
}

// Escapes the key as JSON Pointer requires: "a/b" under "/fonts" gives "/fonts/a~1b". A raw slash
// would read as another level, and ShortPointer would split there.
std::string JsonPointer(const std::string& base, std::string_view key) {
  std::string out = base;
  out.reserve(base.size() + key.size() + 1);
  out += '/';
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Digits need no escaping; index 2 under "/scenes" gives "/scenes/2".
std::string JsonPointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

// Goes by the stored type, not the value: 1 is "an integer" but 1.0 is "a number".
std::string JsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a binary value";
  }
}

}  // namespace prowl
