#include "engine/content/ContentFile.h"

#include <fstream>

namespace prowl {

std::shared_ptr<const ContentFile> ContentFile::Read(const std::filesystem::path& contentDir,
                                                     const std::string& relativeName) {
  std::ifstream in(contentDir / relativeName, std::ios::binary | std::ios::ate);
  if (!in) throw ContentError(relativeName + ": cannot read the file (" + (contentDir / relativeName).string() + ")");
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    throw ContentError(relativeName + ": cannot read the file (" + (contentDir / relativeName).string() + ")");
  return Parse(relativeName, text);
}

std::shared_ptr<const ContentFile> ContentFile::Parse(const std::string& relativeName, const std::string& text) {
  try {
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
  throw ContentError(name_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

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

std::string JsonPointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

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
