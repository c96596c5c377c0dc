/*
 * Runs the game in a window, from the flags to the exit status. RunDesktop parses options, starts
 * SDL and the window, then builds the engine and plugs in drawing, UI, audio and input before it
 * loads a scene. Each pass of its loop drains SDL events, updates the axes, applies the script,
 * ticks the engine (which draws through WindowBackend) and swaps. Teardown detaches the backends
 * before freeing what they refer to, and the window and SDL go last.
 */
#include "frontend/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/rendering/RenderingSystem.h"
#include "engine/ui/UiSystem.h"
#include "frontend/DesktopInput.h"
#include "frontend/DesktopOptions.h"
#include "frontend/FrameRenderer.h"
#include "frontend/MixerAudioDevice.h"
#include "frontend/Window.h"
#include "game/RegisterGame.h"
#include "platform/app.h"
#include "platform/scenes.h"
#include "platform/ui.h"

#ifndef PROWL_CONTENT_DIR
#define PROWL_CONTENT_DIR "content"
#endif

namespace prowl::frontend {

namespace {

// Draws each frame from inside the engine's render step, so the picture
// shows the state every LateUpdate and camera driver has settled.
class WindowBackend final : public RenderBackend {
 public:
  // Both references are borrowed, so the renderer and window must outlive this backend's use. The
  // size is read at every draw, so a resize shows in the next frame.
  WindowBackend(FrameRenderer& renderer, Window& window) : renderer_(renderer), window_(window) {}
  void DrawFrame(const Camera* camera) override { renderer_.Draw(Engine::Current(), camera, window_.width(), window_.height()); }

 private:
  FrameRenderer& renderer_;
  Window& window_;
};

}  // namespace

bool WantsWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The rfind at position 0 is a prefix test, so --headless= counts with any value after it.
    if (a == "--headless" || a.rfind("--headless=", 0) == 0 || a == "--help" || a == "-h") return false;
  }
  return true;
}

const char* DesktopUsage() { return kDesktopUsage; }

int RunDesktop(int argc, char** argv, const std::function<std::string()>& outcome) {
  DesktopOptions o;
  // Set before parsing; assigning it later would overwrite a directory taken from the flags.
  o.contentDir = PROWL_CONTENT_DIR;
  if (std::string error = ParseDesktopArgs(argc, argv, o); !error.empty()) {
    std::fprintf(stderr, "prowl: %s\nrun \"prowl --help\" for the flags\n", error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(kDesktopUsage, stdout);
    return 0;
  }
  std::optional<InputScriptPlayer> script;
  if (!o.inputScript.empty()) {
    std::string error;
    std::optional<InputScript> parsed = InputScript::Load(o.inputScript, error);
    if (!parsed) {
      std::fprintf(stderr, "prowl: %s\n", error.c_str());
      return 2;
    }
    script.emplace(std::move(*parsed));
  }
  // A screenshot or a frame limit marks an unattended run: no vsync, no URL launching and a fixed
  // step. Only a screenshot hides the window.
  const bool offscreenRun = !o.screenshot.empty() || o.frames > 0;
  // SDL reads this hint when video starts, so it has to come before the window exists.
  if (offscreenRun) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "prowl: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }

  std::unique_ptr<Window> window;
  try {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.hidden = !o.screenshot.empty();
    wo.vsync = !offscreenRun;
    window = std::make_unique<Window>(wo);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prowl: %s\nprowl: run with --headless where no display exists\n", e.what());
    SDL_Quit();
    return 1;
  }
  if (window->videoDriver() == "offscreen" && !offscreenRun)
    std::fprintf(stderr, "prowl: no display found; drawing offscreen (nothing will show)\n");

  EngineOptions options;
  options.contentDir = o.contentDir;
  options.dataDir = o.dataDir;
  options.seed = o.seed;
  options.registerKinds = RegisterEngineKinds;
  options.registerGame = [](Registry& r) { RegisterGame(r); };
  options.echoLog = true;
  int status = 0;
  {
    Engine engine(options);
    AppServices::Get().platform = PlatformKind::Desktop;
    AppServices::Get().launchUrls = !offscreenRun;

    auto frame = std::make_unique<FrameRenderer>();
    engine.GetSystem<RenderingSystem>().SetBackend(std::make_unique<WindowBackend>(*frame, *window));
    engine.GetSystem<UiSystem>().SetBackend(std::make_unique<UiCollector>(frame->ui()));
    Screen::SetSize(window->width(), window->height());
    // A missing audio device is no error; the run goes on without setting one.
    if (auto device = MixerAudioDevice::Open()) engine.GetSystem<AudioSystem>().SetDevice(std::move(device));

    DesktopInput input(engine.GetSystem<InputSystem>());
    input.SetScreen(window->width(), window->height());
    // Taps no on-screen control took go to the UI's hit-testing.
    input.SetPointerSink(DesktopInput::ToInputLayer(engine.GetSystem<InputSystem>()));
    frame->SetInput(&input);

    const bool loaded = o.scene.empty() ? SceneManager::LoadScene(0) : SceneManager::LoadScene(o.scene);
    if (!loaded) {
      std::fprintf(stderr, "prowl: cannot start: scene %s did not load from %s\n",
                   o.scene.empty() ? "at build position 0" : ("\"" + o.scene + "\"").c_str(), o.contentDir.c_str());
      engine.GetSystem<RenderingSystem>().SetBackend(nullptr);
      SDL_Quit();
      return 1;
    }
    Log::Info("prowl: scene \"" + SceneManager::activeSceneName() + "\" loaded");

    // Scripted and offscreen runs step like the headless run, so the same
    // input gives the same game.
    const bool fixedStep = o.fps > 0 || offscreenRun || script.has_value();
    // Without an fps flag a fixed step is 1/60 s, about 0.0167, however long the frame really
    // took.
    const float fixedDt = 1.0f / static_cast<float>(o.fps > 0 ? o.fps : 60);
    const double tickHz = static_cast<double>(SDL_GetPerformanceFrequency());
    // Taken after the scene load, so loading time does not end up in the first real time step.
    Uint64 last = SDL_GetPerformanceCounter();
    const double framePeriod = 1.0 / window->refreshRate();
    int64_t frames = 0;
    bool running = true;
    while (running && !Application::quitRequested()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        // The rest of the queue is still drained; the check after this loop then leaves without
        // another tick.
        if (e.type == SDL_QUIT) running = false;
        if (e.type == SDL_WINDOWEVENT) {
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            // The window, the pointer mapping and the game's Screen each keep a size, so all three
            // are updated together, here and after the fullscreen toggle.
            window->RefreshSize();
            input.SetScreen(window->width(), window->height());
            Screen::SetSize(window->width(), window->height());
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Key releases made while another window has focus do not arrive here, so held keys
            // would otherwise stay down.
            input.ReleaseEverything();
          }
          continue;
        }
        // Repeats are ignored, or holding F11 would keep flipping the mode. The event still goes
        // on to the input below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          window->ToggleFullscreen();
          input.SetScreen(window->width(), window->height());
          Screen::SetSize(window->width(), window->height());
        }
        input.Handle(e);
      }
      if (!running) break;
      input.UpdateAxes();

      const Uint64 now = SDL_GetPerformanceCounter();
      const float realDt = static_cast<float>(static_cast<double>(now - last) / tickHz);
      last = now;
      // Comes after the device axes and right before the tick, so scripted input is applied for
      // this very frame.
      if (script) script->ApplyNow();
      engine.Tick(fixedStep ? fixedDt : realDt);
      ++frames;

      // Captured before the swap, since OpenGL leaves the back buffer undefined afterwards. With
      // no frame limit this is true after the first frame; with a limit of 10, after the tenth.
      if (!o.screenshot.empty() && frames >= o.frames) {
        if (!WriteScreenshot(o.screenshot, window->width(), window->height())) {
          std::fprintf(stderr, "prowl: cannot write the screenshot %s\n", o.screenshot.c_str());
          status = 1;
        } else {
          Log::Info("prowl: screenshot " + o.screenshot + " after " + std::to_string(frames) + " frames");
        }
        break;
      }
      if (o.frames > 0 && frames >= o.frames) break;
      window->Swap();
      if (!fixedStep) {
        // Without vsync (offscreen, or a driver that ignores it) keep to the
        // display rate instead of spinning.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / tickHz;
        // Finishing in under half a period means the swap did not wait. At 60 Hz, 2 ms spent
        // leaves 14.7 ms, of which 90 percent, about 13 ms, is slept; the rest is margin because
        // SDL_Delay may oversleep.
        if (spent < framePeriod * 0.5) SDL_Delay(static_cast<Uint32>((framePeriod - spent) * 1000 * 0.9));
      }
    }
    // The headless run's closing line, so the two logs compare line by line.
    const std::string inScene = " in scene \"" + SceneManager::activeSceneName() + "\"";
    // A quit by the game is reported first, whatever the mode. A screenshot run that was not quit
    // has no closing line here.
    if (Application::quitRequested())
      Log::Info("prowl: the game quit after " + std::to_string(frames) + " frames" + inScene);
    else if (fixedStep && o.screenshot.empty())
      Log::Info("prowl: ran " + std::to_string(frames) + " frames at " + std::to_string(o.fps > 0 ? o.fps : 60) + " fps" +
                inScene);
    else if (o.screenshot.empty())
      Log::Info("prowl: ran " + std::to_string(frames) + " frames in the window" + inScene);
    // Called while the engine still exists, so the outcome can be read from the game's final
    // state.
    if (script && outcome) std::puts(outcome().c_str());
    // Both backends refer to the frame renderer, so they are detached before it is freed. The
    // renderer in turn holds a pointer to the input, which is still alive at this point.
    engine.GetSystem<RenderingSystem>().SetBackend(nullptr);
    engine.GetSystem<UiSystem>().SetBackend(nullptr);
    frame.reset();
  }
  // The engine and the input, whose destructor closes the gamepad, are gone by now, so the window
  // and SDL can go.
  window.reset();
  SDL_Quit();
  return status;
}

}  // namespace prowl::frontend
