/*
 * Builds the parts of a run in the order they depend on each other, runs the loop and saves the
 * last picture if asked. open() must succeed before run(), which dereferences the loop. Headless
 * without a screenshot creates neither display nor renderer, so the loop gets null for both.
 */
#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>

#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_text.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "runtime/atlas.hpp"

namespace sdl {

App::App(rt::World& world, rt::RunOptions options, std::string assets_folder)
    : world_(world), options_(std::move(options)), assets_(std::move(assets_folder)) {}

// Also cleans up after an open() that stopped halfway. The loop holds raw pointers to display and
// renderer, so it goes first; the renderer was built from the fonts and the display's renderer, so
// it goes before both.
App::~App() {
  // The world outlives this object and must not keep a pointer to the fonts freed below.
  world_.fonts.set_metrics(nullptr);
  loop_.reset();
  if (ttf_) ttf_->drop_textures();
  picture_.reset();
  ttf_.reset();
  display_.reset();
  if (sdl_started_) SDL_Quit();
}

bool App::open(std::string& why) {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    why = std::string("SDL did not start: ") + SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  ttf_ = std::make_unique<TtfFonts>(world_.fonts, assets_ + "/fonts", world_.log);
  if (ttf_->ready()) world_.fonts.set_metrics(ttf_.get());

  // A screenshot needs a picture even when no window is shown.
  bool picture_wanted = !options_.headless || !options_.screenshot_file.empty();
  if (!options_.headless) {
    display_ = Display::open_window("MURVELLINE", false, world_.log, why);
    if (!display_) {
      why += " (--headless runs without a display)";
      return false;
    }
  } else if (picture_wanted) {
    display_ = Display::open_offscreen(why);
    if (!display_) return false;
  }
  if (display_) {
    picture_ = std::make_unique<PictureRenderer>(display_->renderer(), world_.fonts, ttf_.get());
    if (!picture_->ready(why)) return false;
    std::vector<std::string> problems;
    rt::SpriteAtlas atlas = rt::build_atlas(world_.sprites, assets_ + "/sprites", load_png, problems);
    // A bad look was named when the catalogue loaded; each problem is told once.
    for (const std::string& p : problems) {
      if (!world_.log.contains(p)) world_.log.error(p);
    }
    picture_->upload_atlas(atlas);
    atlas_pages_ = static_cast<int>(atlas.pages.size());
  }
  loop_ = std::make_unique<GameLoop>(world_, display_.get(), picture_.get());
  return true;
}

bool App::run(std::string& why) {
  LoopSettings settings;
  settings.frames = options_.frames;
  settings.realtime = !options_.headless;
  loop_->run(settings);
  if (options_.screenshot_file.empty()) return true;
  // Reads what the renderer last drew; without a renderer the request fails with a reason.
  std::optional<rt::Image> shot = picture_ ? picture_->read_picture() : std::nullopt;
  if (!shot) {
    why = "no picture to write to " + options_.screenshot_file;
    return false;
  }
  return save_png(*shot, options_.screenshot_file, why);
}

}  // namespace sdl
