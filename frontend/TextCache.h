#pragma once
// Text drawn through SDL_ttf: one texture per distinct (text, font, size),
// kept while it is drawn and dropped a few seconds after it stops being
// drawn. Text is rendered white and tinted when drawn.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace prowl::frontend {

class TextCache {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
  };

  // Opens SDL_ttf; fontDir holds "<Name>.ttf" files (DejaVuSans by default).
  explicit TextCache(std::string fontDir = "/usr/share/fonts/truetype/dejavu");
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // A texture of one line of text; id 0 when the text is empty or the font
  // is missing. bold picks the font's bold face when there is one.
  const Texture& Get(const std::string& text, const std::string& font, int pixelSize, bool bold = false);
  // Advance width of the text in pixels (same font metrics as Get).
  int Measure(const std::string& text, const std::string& font, int pixelSize, bool bold = false);
  int LineHeight(const std::string& font, int pixelSize, bool bold = false);
  int Ascent(const std::string& font, int pixelSize, bool bold = false);
  // Once per frame: frees textures unused for a while.
  void EndFrame();

 private:
  _TTF_Font* Font(const std::string& font, int pixelSize, bool bold);
  struct Entry {
    Texture texture;
    int64_t lastUsed = 0;
  };
  std::string fontDir_;
  std::map<std::tuple<std::string, int, bool>, _TTF_Font*> fonts_;
  std::map<std::tuple<std::string, std::string, int, bool>, Entry> textures_;
  int64_t frame_ = 0;
  bool ready_ = false;
};

}  // namespace prowl::frontend
