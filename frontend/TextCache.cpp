/*
 * Turns lines of text into GL textures and answers size questions from the same SDL_ttf fonts. Get
 * looks for a finished texture first, then goes through Font, which opens a face once per name,
 * size and weight. Get stamps entries with the frame counter, and EndFrame advances that counter
 * and frees the stale ones. Creating, freeing and destroying textures needs a current GL context.
 */
#include "frontend/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>

namespace prowl::frontend {

namespace {
// About four seconds at 60 frames a second.
constexpr int64_t kKeepFrames = 240;
}

TextCache::TextCache(std::string fontDir) : fontDir_(std::move(fontDir)) {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) std::fprintf(stderr, "prowl: no text: %s\n", TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.texture.id);
  // Fonts have to be closed before TTF_Quit shuts the library down. Null entries stand for fonts
  // that failed to open.
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

TTF_Font* TextCache::Font(const std::string& font, int pixelSize, bool bold) {
  if (!ready_) return nullptr;
  const auto key = std::make_tuple(font, pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Font names are asset names: a plain file name, never a path.
  std::string name = font.empty() ? "DejaVuSans" : font;
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) name = "DejaVuSans";
  namespace fs = std::filesystem;
  // For "Foo" in bold this tries Foo-Bold.ttf, then Foo.ttf, then DejaVuSans-Bold.ttf.
  fs::path path = fs::path(fontDir_) / (name + (bold ? "-Bold" : "") + ".ttf");
  if (!fs::exists(path)) path = fs::path(fontDir_) / (name + ".ttf");
  if (!fs::exists(path)) path = fs::path(fontDir_) / (std::string("DejaVuSans") + (bold ? "-Bold" : "") + ".ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (f) {
    // The UI lays text out by plain glyph advances: no kerning, no hinting.
    TTF_SetFontKerning(f, 0);
    TTF_SetFontHinting(f, TTF_HINTING_NONE);
  }
  if (!f) std::fprintf(stderr, "prowl: cannot open the font %s: %s\n", path.c_str(), TTF_GetError());
  // A failure is stored as null too, so the file is not tried again and the message appears once
  // per key.
  fonts_[key] = f;
  return f;
}

// The reference points into the map, where insertions do not move entries; it holds until EndFrame
// drops the entry. A failed render is not cached and is tried again on the next call.
const TextCache::Texture& TextCache::Get(const std::string& text, const std::string& font, int pixelSize, bool bold) {
  static const Texture kNone;
  if (text.empty() || pixelSize <= 0) return kNone;
  const auto key = std::make_tuple(text, font, pixelSize, bold);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  TTF_Font* f = Font(font, pixelSize, bold);
  if (!f) return kNone;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return kNone;
  // Upload as RGBA bytes in memory order, whatever SDL_ttf produced.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return kNone;
  Entry e;
  e.lastUsed = frame_;
  e.texture.width = rgba->w;
  e.texture.height = rgba->h;
  glGenTextures(1, &e.texture.id);
  glBindTexture(GL_TEXTURE_2D, e.texture.id);
  // SDL may pad its rows, and GL counts row length in pixels: a pitch of 128 bytes means 32
  // pixels, even if the text is 30 wide.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  // Unpack state belongs to the context, so a leftover row length would skew later uploads
  // elsewhere.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return (textures_[key] = e).texture;
}

int TextCache::Measure(const std::string& text, const std::string& font, int pixelSize, bool bold) {
  TTF_Font* f = Font(font, pixelSize, bold);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int TextCache::LineHeight(const std::string& font, int pixelSize, bool bold) {
  TTF_Font* f = Font(font, pixelSize, bold);
  // Without a font the pixel size stands in, so that layout still gets a usable height.
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

int TextCache::Ascent(const std::string& font, int pixelSize, bool bold) {
  TTF_Font* f = Font(font, pixelSize, bold);
  return f ? TTF_FontAscent(f) : pixelSize;
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A text last used in frame 100 survives frame 340 and is freed in frame 341.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace prowl::frontend
