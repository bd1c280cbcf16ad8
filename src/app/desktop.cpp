#include "app/desktop.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/boot_splash.h"
#include "app/content_files.h"
#include "app/desktop_input.h"
#include "app/session.h"
#include "lib/Root.h"
#include "platform/curl_http.h"
#include "platform/file_storage.h"
#include "platform/log.h"
#include "platform/memory_storage.h"
#include "platform/random.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/xdg_links.h"
#include "render/renderer.h"

namespace app {

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/marlwick-escape";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/marlwick-escape";
  return "";
}

namespace {

using Ms = std::chrono::milliseconds;

// The least time to the next thing due for which the loop prepares art instead of sleeping.
constexpr std::int64_t kPrepareWhenIdleMs = 25;

class SteadyClock : public rt::Clock {
public:
  std::int64_t nowMs() const override {
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start_).count();
  }

private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Draws the stage into 32-bit pixels (SDL's ARGB8888 and XRGB8888 are cairo's RGB24 layout):
// everything on a fresh target, else only what changed since the last frame drawn there.
std::vector<render::Box> renderInto(render::Renderer& r, const rt::Stage& stage, void* pixels, int w, int h,
                                    int pitch, bool fresh) {
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, pitch);
  auto drawn = fresh ? r.render(stage, target, w, h) : r.update(stage, target, w, h);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  return drawn;
}

std::vector<SDL_Rect> sdlRects(const std::vector<render::Box>& boxes) {
  std::vector<SDL_Rect> out;
  for (const auto& b : boxes) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out;
}

// Puts frames on the window. Draws only what the renderer finds changed.
class Presenter {
public:
  virtual ~Presenter() = default;
  // Returns true when it put something new on the window.
  virtual bool draw(render::Renderer& r, const rt::Stage& stage) = 0;
  // The window was uncovered: show the last frame again without drawing it anew.
  virtual void refresh() = 0;
  // Puts a ready picture of the window's size on it as it is; false when it cannot. The
  // next draw draws everything.
  virtual bool show(cairo_surface_t*) { return false; }
};

// The window's own framebuffer: no OpenGL stack is loaded.
class SurfacePresenter : public Presenter {
public:
  explicit SurfacePresenter(SDL_Window* w) : window_(w) {}
  ~SurfacePresenter() override {
    if (scratch_) cairo_surface_destroy(scratch_);
  }

  bool draw(render::Renderer& r, const rt::Stage& stage) override {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    // A new framebuffer holds no earlier frame.
    bool fresh = s != surface_ || s->pixels != pixels_;
    if (!fresh && !r.needsRender(stage, s->w, s->h)) return false;
    const Uint32 f = s->format->format;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    std::vector<render::Box> drawn;
    if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) {
      drawn = renderInto(r, stage, s->pixels, s->w, s->h, s->pitch, fresh);
    } else {
      // An unusual window format: draw aside, then convert what changed.
      if (!scratch_ || cairo_image_surface_get_width(scratch_) != s->w || cairo_image_surface_get_height(scratch_) != s->h) {
        if (scratch_) cairo_surface_destroy(scratch_);
        scratch_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s->w, s->h);
        fresh = true;
      }
      drawn = fresh ? r.render(stage, scratch_, s->w, s->h) : r.update(stage, scratch_, s->w, s->h);
      cairo_surface_flush(scratch_);
      const int stride = cairo_image_surface_get_stride(scratch_);
      const int bpp = s->format->BytesPerPixel;
      for (const auto& b : drawn)
        SDL_ConvertPixels(b.x1 - b.x0, b.y1 - b.y0, SDL_PIXELFORMAT_ARGB8888,
                          cairo_image_surface_get_data(scratch_) + b.y0 * stride + b.x0 * 4, stride, f,
                          static_cast<Uint8*>(s->pixels) + b.y0 * s->pitch + b.x0 * bpp, s->pitch);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    surface_ = s;
    pixels_ = s->pixels;
    if (drawn.empty()) return false;
    auto rects = sdlRects(drawn);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return true;
  }

  void refresh() override { SDL_UpdateWindowSurface(window_); }

  bool show(cairo_surface_t* picture) override {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888) ||
        s->w != cairo_image_surface_get_width(picture) || s->h != cairo_image_surface_get_height(picture))
      return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* from = cairo_image_surface_get_data(picture);
    for (int y = 0; y < s->h; ++y)
      std::copy_n(from + y * stride, s->w * 4, static_cast<Uint8*>(s->pixels) + y * s->pitch);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    surface_ = nullptr;  // holds no frame of the renderer's
    SDL_UpdateWindowSurface(window_);
    return true;
  }

private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  void* pixels_ = nullptr;
  cairo_surface_t* scratch_ = nullptr;
};

// An SDL_Renderer (OpenGL or whatever SDL picks) showing a streaming texture of a frame
// kept in memory, so that only what changed is drawn and uploaded.
class TexturePresenter : public Presenter {
public:
  explicit TexturePresenter(SDL_Window* w) {
    renderer_ = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(w, -1, 0);
    if (!renderer_) platform::logLine(std::string("Error Log:\tdesktop: no renderer: ") + SDL_GetError());
  }
  ~TexturePresenter() override {
    if (frame_) cairo_surface_destroy(frame_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  bool ok() const { return renderer_ != nullptr; }

  bool draw(render::Renderer& r, const rt::Stage& stage) override {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    bool fresh = !texture_ || w != texW_ || h != texH_;
    if (!fresh && !r.needsRender(stage, w, h)) return false;
    if (fresh) {
      if (texture_) SDL_DestroyTexture(texture_);
      if (frame_) cairo_surface_destroy(frame_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      texW_ = w, texH_ = h;
      if (!texture_) return false;
    }
    auto drawn = renderInto(r, stage, cairo_image_surface_get_data(frame_), w, h,
                            cairo_image_surface_get_stride(frame_), fresh);
    if (drawn.empty()) return false;
    const int stride = cairo_image_surface_get_stride(frame_);
    for (const SDL_Rect& rect : sdlRects(drawn))
      SDL_UpdateTexture(texture_, &rect, cairo_image_surface_get_data(frame_) + rect.y * stride + rect.x * 4, stride);
    refresh();
    return true;
  }

  void refresh() override {
    if (!renderer_ || !texture_) return;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  cairo_surface_t* frame_ = nullptr;
  int texW_ = 0, texH_ = 0;
};

int play(SDL_Window* window, const Options& options, const std::string& dataDir,
         const game::DocumentFactory& factory, std::chrono::steady_clock::time_point started) {
  SteadyClock clock;
  Session session(clock);
  if (dataDir.empty()) {
    platform::logLine("Error Log:\tdesktop: no home folder; progress is kept for this run only");
    session.storage = std::make_unique<platform::MemoryStorage>();
  } else {
    session.storage = std::make_unique<platform::FileStorage>(dataDir);
  }
  // The device opens once the first frame is on the window: it never holds the frame up.
  auto audio = std::make_unique<platform::SdlAudio>();
  platform::SdlAudio& sound = *audio;
  session.audio = std::move(audio);
  // Transfers start after the first frame too: loading libcurl would delay it.
  auto http = std::make_unique<platform::CurlHttp>(true);
  platform::CurlHttp& network = *http;
  session.http = std::move(http);
  session.links = std::make_unique<platform::XdgLinks>();
  session.random = std::make_unique<platform::SeededRandom>();

  std::unique_ptr<Presenter> presenter;
  const char* mode = "accelerated";
  if (options.accelerated) {
    auto t = std::make_unique<TexturePresenter>(window);
    if (t->ok()) presenter = std::move(t);
  }
  if (!presenter) {
    presenter = std::make_unique<SurfacePresenter>(window);
    mode = "software";
  }
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window, &winW, &winH);
  DesktopInput input(session.stage, winW, winH);
  render::Renderer renderer(artDir(options.contentDir).string());
  long frames = 0;
  // The splash goes up before the content is read and the document built, so the first frame
  // does not wait for the rooms; the document's own splash then takes its place unchanged. At
  // the design size it is the raster made at build time: no art is loaded or drawn for it.
  {
    bool shown = false;
    if (cairo_surface_t* baked = bakedSplash(options.contentDir)) {
      shown = presenter->show(baked);
      // The document's splash is drawn from the same pixels: its art is not even parsed.
      renderer.cache().store(render::ArtCache::artKey(lib::Root::kSplashArt, cairo_image_surface_get_width(baked),
                                                      cairo_image_surface_get_height(baked)),
                             baked);
    }
    if (!shown) {
      auto splash = std::make_shared<rt::Picture>();
      splash->setArt(lib::Root::kSplashArt);
      splash->setSize(rt::Stage::kDesignWidth, rt::Stage::kDesignHeight);
      session.stage.addChild(splash);
      shown = presenter->draw(renderer, session.stage);
      session.stage.removeChild(splash.get());
    }
    if (shown) {
      ++frames;
      auto ms = std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - started).count();
      platform::logNotice("Traced Log:\tdesktop: first frame after " + std::to_string(ms) + " ms (" + mode + ")");
    }
  }
  try {
    session.start(options, dataDir, factory);
  } catch (const std::exception& e) {
    platform::logLine(std::string("Error Log:\tthe game could not start: ") + e.what());
    return 1;
  }

  bool servicesStarted = false;
  while (!input.quit && !session.quitRequested) {
    const std::int64_t next = session.player.step();
    if (presenter->draw(renderer, session.stage)) {
      input.exposed = false;
      ++frames;
    } else if (input.exposed) {
      input.exposed = false;
      presenter->refresh();
    }
    // The device and the network come once the document's first frame is on the window.
    if (!servicesStarted && frames > 0) {
      servicesStarted = true;
      releaseBakedSplash();
      sound.open();
      network.release();
    }
    // Sleep until the next frame or timer is due, or input arrives; transfers in flight
    // are polled often since curl has no way to wake us, and native answers wait for polls.
    std::int64_t wait = next < 0 ? 1000 : std::clamp<std::int64_t>(next - clock.nowMs(), 0, 1000);
    if (session.http->pending() > 0) wait = std::min<std::int64_t>(wait, 10);
    if (session.bridges.pending()) wait = std::min<std::int64_t>(wait, 1000 / session.stage.frameRate());
    // A still screen gets the next views' art ready, one picture a turn, while nothing is due
    // for a while and no input waits: a frame or a tap comes at most one picture late.
    if (wait >= kPrepareWhenIdleMs) {
      SDL_PumpEvents();
      if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && renderer.prepareNext()) wait = 0;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
      input.handle(e);
      while (SDL_PollEvent(&e)) input.handle(e);
    }
  }
  // What the run cost: a still screen draws nothing.
  platform::logNotice("Traced Log:\tdesktop: drew " + std::to_string(frames) + " frames in " +
                    std::to_string(clock.nowMs() / 1000) + " s");
  return 0;
}

}  // namespace

int runDesktop(const Options& options, const game::DocumentFactory& factory) {
  const auto started = std::chrono::steady_clock::now();
  // A player's terminal shows what went wrong; the trace of a start is for --verbose.
  platform::setLogEcho(options.verbose ? platform::LogEcho::All : platform::LogEcho::Problems);
  // Two games on one directory would each keep their own copy of the stores, and the last to
  // save would throw away what the other one saved.
  const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  std::optional<platform::DirectoryLock> lock;
  if (!dataDir.empty()) {
    lock.emplace(dataDir);
    if (!lock->held()) {
      std::cerr << "escape: " << lock->why() << std::endl;
      return 1;
    }
  }
  // The plain window framebuffer must not fall back to an OpenGL-backed one.
  if (!options.accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    platform::logLine(std::string("Error Log:\tdesktop: no display: ") + SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Marlwick Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowWidth, options.windowHeight, flags);
  if (!window) {
    platform::logLine(std::string("Error Log:\tdesktop: no window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  // The icon was drawn at build time, like the splash: no art is loaded for it.
  if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(esc_baked_icon), kIconSide,
                                                             kIconSide, 32, kIconSide * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  int status = play(window, options, dataDir, factory, started);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace app
