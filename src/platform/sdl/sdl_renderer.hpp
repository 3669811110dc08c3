#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/atlas.hpp"
#include "runtime/draw.hpp"
#include "runtime/image.hpp"
#include "runtime/text.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class TtfFonts;

// Draws a frame's draw list into the 640×360 picture: the world commands through the camera
// view, the screen layer over them, surfaces as render targets that keep their picture from
// frame to frame, the four blend modes, sprite frames from the atlas.
class PictureRenderer {
 public:
  PictureRenderer(SDL_Renderer* renderer, const rt::Fonts& fonts, TtfFonts* ttf);
  ~PictureRenderer();
  PictureRenderer(const PictureRenderer&) = delete;
  PictureRenderer& operator=(const PictureRenderer&) = delete;

  // False, with the reason, when the picture cannot be made at all.
  bool ready(std::string& why) const;
  void upload_atlas(const rt::SpriteAtlas& atlas);
  // With world_only the screen layer is left out, as a picture of the world alone wants.
  void render(const rt::DrawList& list, const rt::View& view, const rt::SpriteCatalogue& sprites,
              bool world_only = false);
  SDL_Texture* picture() const { return picture_; }
  // The picture as it stands, for screenshots.
  std::optional<rt::Image> read_picture();

 private:
  struct SurfaceTexture {
    unsigned serial = 0;
    SDL_Texture* texture = nullptr;
  };
  struct Place {
    double ox = 0, oy = 0, kx = 1, ky = 1;  // target = (point - offset) * k
    double x(double v) const { return (v - ox) * kx; }
    double y(double v) const { return (v - oy) * ky; }
  };
  SDL_Texture* target_for(const rt::DrawCmd& cmd, const rt::DrawList& list);
  SDL_Texture* surface_texture(rt::SurfaceId id, const rt::DrawList& list);
  void sync_surfaces(const rt::DrawList& list);
  void draw(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list, const rt::SpriteCatalogue& sprites);
  void draw_subtract_by_hand(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list,
                             const rt::SpriteCatalogue& sprites, SDL_Texture* target);
  void draw_sprite(const rt::DrawCmd& cmd, const Place& at, const rt::SpriteCatalogue& sprites);
  void draw_text(const rt::DrawCmd& cmd, const Place& at);
  void draw_shape(const rt::DrawCmd& cmd, const Place& at);
  void draw_surface(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list);
  void set_blend(rt::Blend blend, SDL_Texture* texture);

  SDL_Renderer* renderer_;
  const rt::Fonts& fonts_;
  TtfFonts* ttf_;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* scratch_ = nullptr;  // for blends the renderer cannot do itself
  int scratch_w_ = 0, scratch_h_ = 0;
  std::vector<SDL_Texture*> pages_;
  rt::SpriteAtlas atlas_;
  std::unordered_map<rt::SurfaceId, SurfaceTexture> surfaces_;
  bool custom_blend_ = false;
  bool draw_as_source_ = false;  // while painting into the scratch picture: no blending
};

}  // namespace sdl
