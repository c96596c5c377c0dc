#pragma once
// The SDL window and its OpenGL 3.3 core context. Where no display exists
// SDL's offscreen driver (EGL) gives a context all the same, so screenshots
// render without an X server.
#include <string>

struct SDL_Window;

namespace prowl::frontend {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // offscreen runs (screenshots, benchmarks)
  std::string title = "Prowl";
};

class Window {
 public:
  // Throws std::runtime_error naming what SDL could not open.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels (differs from the window size on high-DPI).
  int width() const { return width_; }
  int height() const { return height_; }
  void RefreshSize();
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  // The display's refresh rate, 60 when SDL cannot tell.
  int refreshRate() const;
  // "offscreen" when no display could be opened.
  std::string videoDriver() const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullscreen_ = false;
};

// Reads the bound framebuffer and writes it as a PNG; false when the file
// cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace prowl::frontend
