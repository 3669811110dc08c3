/*
 * Replays a draw list into one off-screen picture texture. The constructor makes the picture and
 * tests whether the renderer accepts the subtract blend; upload_atlas must run before sprites can
 * appear. On each render, surface textures whose serial no longer matches are dropped, then the
 * commands run in list order, switching render target as they go. World commands are mapped
 * through the view, while screen and surface commands use their coordinates unchanged. Blend modes
 * and colour tints stay set on SDL objects, so the drawing methods set them again before drawing.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_text.hpp"

namespace sdl {

namespace {

constexpr int picture_width = static_cast<int>(rt::screen_width);
constexpr int picture_height = static_cast<int>(rt::screen_height);

// Subtract takes the source away from what is there, colour and alpha alike: a light drawn
// this way into a dark surface cuts a see-through hole in it.
SDL_BlendMode subtract_mode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The return after the switch covers a value outside the four enumerators, which is drawn as
// normal.
SDL_BlendMode mode_of(rt::Blend blend) {
  switch (blend) {
    case rt::Blend::normal: return SDL_BLENDMODE_BLEND;
    case rt::Blend::add: return SDL_BLENDMODE_ADD;
    case rt::Blend::multiply: return SDL_BLENDMODE_MUL;
    case rt::Blend::subtract: return subtract_mode();
  }
  return SDL_BLENDMODE_BLEND;
}

// Red sits in the low byte, so 0x0000ff is pure red and 0xff0000 pure blue. Alpha is clamped to
// 0..1 before scaling: 0.5 gives 127.5, which rounds to 128, and 1.7 gives 255 instead of wrapping
// round in the Uint8.
SDL_Color color_of(int bgr, double alpha) {
  auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return SDL_Color{static_cast<Uint8>(bgr & 0xff), static_cast<Uint8>((bgr >> 8) & 0xff),
                   static_cast<Uint8>((bgr >> 16) & 0xff), a};
}

float f(double v) { return static_cast<float>(v); }

// Returns null on failure, which callers have to check. The contents of a new target are undefined
// until it is cleared.
SDL_Texture* make_target(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

// Puts the previous render target back, because surface_texture can call this in the middle of a
// render; otherwise the commands that follow would land in the wrong texture.
void clear_texture(SDL_Renderer* r, SDL_Texture* t) {
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderTarget(r, before);
}

}  // namespace

PictureRenderer::PictureRenderer(SDL_Renderer* renderer, const rt::Fonts& fonts, TtfFonts* ttf)
    : renderer_(renderer), fonts_(fonts), ttf_(ttf) {
  picture_ = make_target(renderer_, picture_width, picture_height);
  if (!picture_) return;
  // The subtract mode has to be accepted both for textures and for plain drawing, since sprites
  // use the first and shapes the second. If either is refused, render takes the by-hand path. The
  // two lines after this undo the trial.
  custom_blend_ = SDL_SetTextureBlendMode(picture_, subtract_mode()) == 0 &&
                  SDL_SetRenderDrawBlendMode(renderer_, subtract_mode()) == 0;
  SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to renderer_, and SDL_DestroyRenderer frees a renderer's textures itself, so
// this object has to go before the renderer does.
PictureRenderer::~PictureRenderer() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  for (auto& [id, s] : surfaces_) SDL_DestroyTexture(s.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
  if (picture_) SDL_DestroyTexture(picture_);
}

// The reason is SDL's latest error, so ask straight after construction, before another SDL failure
// replaces it.
bool PictureRenderer::ready(std::string& why) const {
  if (picture_) return true;
  why = std::string("cannot make the picture: ") + SDL_GetError();
  return false;
}

void PictureRenderer::upload_atlas(const rt::SpriteAtlas& atlas) {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  pages_.clear();
  // Just the frame table is kept; the pixels live on in the page textures.
  atlas_.frames = atlas.frames;
  for (const rt::Image& page : atlas.pages) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, page.width,
                                       std::max(1, page.height));
    if (t) {
      SDL_UpdateTexture(t, nullptr, page.pixels.data(), page.width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    // A page that failed is stored as null too, so that a frame's page number still indexes the
    // right entry; draw_sprite skips the null ones.
    pages_.push_back(t);
  }
}

// Drops textures whose surface is gone from the list or carries a new serial. A changed serial
// means a new surface under an old id, which must not inherit the old picture.
void PictureRenderer::sync_surfaces(const rt::DrawList& list) {
  for (auto it = surfaces_.begin(); it != surfaces_.end();) {
    const rt::Surface* info = list.surface_info(it->first);
    if (!info || info->serial != it->second.serial) {
      SDL_DestroyTexture(it->second.texture);
      it = surfaces_.erase(it);
    } else {
      ++it;
    }
  }
}

// Makes the texture on first use, cleared to transparent, and returns the same one while the
// serial holds. A failed creation is stored as null under that serial, so it is not tried again
// until the serial changes.
SDL_Texture* PictureRenderer::surface_texture(rt::SurfaceId id, const rt::DrawList& list) {
  const rt::Surface* info = list.surface_info(id);
  if (!info) return nullptr;
  auto it = surfaces_.find(id);
  if (it != surfaces_.end() && it->second.serial == info->serial) return it->second.texture;
  if (it != surfaces_.end()) SDL_DestroyTexture(it->second.texture);
  SDL_Texture* t = make_target(renderer_, info->width, info->height);
  if (t) clear_texture(renderer_, t);
  surfaces_[id] = SurfaceTexture{info->serial, t};
  return t;
}

// World and screen commands share the picture and differ just in the Place that render picks. Null
// means the surface is unknown or its texture could not be made, and render then skips the
// command.
SDL_Texture* PictureRenderer::target_for(const rt::DrawCmd& cmd, const rt::DrawList& list) {
  if (cmd.target == rt::Target::surface) return surface_texture(cmd.target_surface, list);
  return picture_;
}

void PictureRenderer::render(const rt::DrawList& list, const rt::View& view, const rt::SpriteCatalogue& sprites,
                             bool world_only) {
  if (!picture_) return;
  sync_surfaces(list);
  SDL_SetRenderTarget(renderer_, picture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Texture* current = picture_;
  // Place computes (point - offset) * scale, so the port position is divided by the scale before
  // it is taken off the offset. With a 640 wide picture and a view 320 wide at x 100 with port_x
  // 20, kx is 2 and ox is 100 - 10 = 90; world x 100 lands at (100 - 90) * 2 = 20, the port's left
  // edge. An empty view falls back to scale 1.
  Place world;
  world.kx = view.width > 0 ? rt::screen_width / view.width : 1;
  world.ky = view.height > 0 ? rt::screen_height / view.height : 1;
  world.ox = view.x - view.port_x / world.kx;
  world.oy = view.y - view.port_y / world.ky;
  const Place flat;
  for (const rt::DrawCmd& cmd : list.commands()) {
    // Surface commands still run with world_only, since world commands may draw those surfaces.
    if (world_only && cmd.target == rt::Target::screen) continue;
    SDL_Texture* target = target_for(cmd, list);
    if (!target) continue;
    if (target != current) {
      SDL_SetRenderTarget(renderer_, target);
      current = target;
    }
    const Place& at = cmd.target == rt::Target::world ? world : flat;
    // A clear overwrites its target whatever the blend mode, so it needs no by-hand path. That
    // path binds the target again before it returns, which keeps current true.
    if (cmd.blend == rt::Blend::subtract && !custom_blend_ && cmd.kind != rt::DrawKind::clear) {
      draw_subtract_by_hand(cmd, at, list, sprites, target);
    } else {
      draw(cmd, at, list, sprites);
    }
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  // Ages the cached text lines, so their lifetime is counted in calls to render.
  if (ttf_) ttf_->end_frame();
}

// Sets the mode on the texture, if there is one, and on the renderer, which shapes use. While
// draw_as_source_ is set, colour and alpha are stored unblended, as the by-hand subtraction needs.
// A renderer that refuses MUL gets MOD for multiply.
void PictureRenderer::set_blend(rt::Blend blend, SDL_Texture* texture) {
  SDL_BlendMode mode = draw_as_source_ ? SDL_BLENDMODE_NONE : mode_of(blend);
  if (texture) {
    if (SDL_SetTextureBlendMode(texture, mode) != 0 && blend == rt::Blend::multiply) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_MOD);
    }
  }
  if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0 && blend == rt::Blend::multiply) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
  }
}

void PictureRenderer::draw(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list,
                           const rt::SpriteCatalogue& sprites) {
  switch (cmd.kind) {
    case rt::DrawKind::sprite: draw_sprite(cmd, at, sprites); break;
    case rt::DrawKind::text: draw_text(cmd, at); break;
    case rt::DrawKind::surface: draw_surface(cmd, at, list); break;
    // SDL_RenderClear ignores the blend mode and writes alpha as well, so a clear with alpha 0
    // makes a surface fully transparent.
    case rt::DrawKind::clear: {
      SDL_Color c = color_of(cmd.color, cmd.alpha);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer_);
      break;
    }
    default: draw_shape(cmd, at); break;
  }
}

// For renderers without custom blending (the software one): the command is painted alone
// into a scratch picture, which is then taken away from the target pixel by pixel.
void PictureRenderer::draw_subtract_by_hand(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list,
                                            const rt::SpriteCatalogue& sprites, SDL_Texture* target) {
  int w = 0, h = 0;
  SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  // The scratch picture must match the target's size, because the two are combined index by index
  // below. It is kept between calls and made again when the size changes.
  if (!scratch_ || scratch_w_ != w || scratch_h_ != h) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = make_target(renderer_, w, h);
    scratch_w_ = w;
    scratch_h_ = h;
  }
  if (!scratch_) return;
  SDL_SetRenderTarget(renderer_, scratch_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The flag makes set_blend choose no blending for this one draw, and must be off again before
  // ordinary commands run.
  draw_as_source_ = true;
  draw(cmd, at, list, sprites);
  draw_as_source_ = false;
  std::vector<Uint32> src(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  std::vector<Uint32> dst(src.size());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, src.data(), w * 4);
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, dst.data(), w * 4);
  for (std::size_t i = 0; i < src.size(); ++i) {
    Uint32 s = src[i];
    // Zero in all four channels takes nothing away, so the pixel stays as it is.
    if (s == 0) continue;
    Uint32 d = dst[i];
    // Scales one channel by (255 - source) / 255, with 127 added to round to nearest. For a target
    // of 200 and a source of 100: (200 * 155 + 127) / 255 = 122. A source of 255 leaves 0, one of
    // 0 leaves the target value.
    auto keep = [&](int shift) {
      Uint32 sv = (s >> shift) & 0xff, dv = (d >> shift) & 0xff;
      return ((dv * (255 - sv) + 127) / 255) << shift;
    };
    dst[i] = keep(24) | keep(16) | keep(8) | keep(0);
  }
  SDL_UpdateTexture(target, nullptr, dst.data(), w * 4);
}

void PictureRenderer::draw_sprite(const rt::DrawCmd& cmd, const Place& at, const rt::SpriteCatalogue& sprites) {
  const rt::Sprite* s = sprites.get(cmd.sprite);
  const rt::AtlasFrame* fr = atlas_.frame(cmd.sprite, cmd.frame);
  // An unknown sprite, a frame missing from the atlas or a page number out of range draws nothing.
  if (!s || !fr || fr->page < 0 || fr->page >= static_cast<int>(pages_.size())) return;
  SDL_Texture* tex = pages_[static_cast<std::size_t>(fr->page)];
  if (!tex) return;
  double xs = cmd.xscale * at.kx, ys = cmd.yscale * at.ky;
  double px = at.x(cmd.x), py = at.y(cmd.y);
  // A negative scale mirrors the picture, so the origin is measured from the other side. With
  // width 32 and origin 8, a flipped frame has its origin 24 pixels from the left, and that point
  // still lands on cmd.x.
  double ox = xs >= 0 ? s->origin_x : fr->width - s->origin_x;
  double oy = ys >= 0 ? s->origin_y : fr->height - s->origin_y;
  SDL_FRect dst{f(px - ox * std::abs(xs)), f(py - oy * std::abs(ys)), f(fr->width * std::abs(xs)),
                f(fr->height * std::abs(ys))};
  if (cmd.angle == 0) {
    // Whole picture pixels keep the art crisp while the camera glides.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  SDL_Rect src{fr->x, fr->y, fr->width, fr->height};
  // Taken after the rounding, so the pivot stays at the exact px, py even when the rectangle has
  // moved by part of a pixel.
  SDL_FPoint centre{f(px) - dst.x, f(py) - dst.y};
  int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_Color c = color_of(cmd.color, cmd.alpha);
  // An atlas page is shared by its frames and keeps the last tint, so colour and alpha are set for
  // every sprite, white included.
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  set_blend(cmd.blend, tex);
  // SDL turns clockwise for positive degrees; the minus makes cmd.angle run counter-clockwise.
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, -cmd.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void PictureRenderer::draw_surface(const rt::DrawCmd& cmd, const Place& at, const rt::DrawList& list) {
  SDL_Texture* tex = surface_texture(cmd.surface, list);
  const rt::Surface* info = list.surface_info(cmd.surface);
  // A texture cannot be read while it is the render target, so drawing a surface into itself is
  // skipped.
  if (!tex || !info || tex == SDL_GetRenderTarget(renderer_)) return;
  double xs = cmd.xscale * at.kx, ys = cmd.yscale * at.ky;
  double px = std::round(at.x(cmd.x)), py = std::round(at.y(cmd.y));
  // Surfaces are anchored at their top left corner. A negative scale extends them the other way:
  // 50 wide at x 100 with scale -1 covers 50 to 100, since SDL wants a positive width plus a flip
  // flag.
  SDL_FRect dst{f(xs >= 0 ? px : px + info->width * xs), f(ys >= 0 ? py : py + info->height * ys),
                f(info->width * std::abs(xs)), f(info->height * std::abs(ys))};
  int flip = (xs < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ys < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_Color c = color_of(cmd.color, cmd.alpha);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  set_blend(cmd.blend, tex);
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void PictureRenderer::draw_text(const rt::DrawCmd& cmd, const Place& at) {
  if (!ttf_ || cmd.text.empty()) return;
  // The layout is in unscaled units; scale is applied as each line is placed.
  rt::TextLayout lay = fonts_.layout(cmd.font, cmd.text, cmd.wrap_width, cmd.line_sep);
  double xs = cmd.xscale * at.kx, ys = cmd.yscale * at.ky;
  double ax = at.x(cmd.x), ay = at.y(cmd.y);
  // Offset of the whole block from the anchor. For a height of 30 and a line height of 10, middle
  // gives -15, so the lines start at -15, -5 and 5.
  double top = cmd.valign == rt::Align::middle ? -lay.height / 2 : cmd.valign == rt::Align::end ? -lay.height : 0;
  SDL_Color c = color_of(cmd.color, cmd.alpha);
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    const rt::TextLine& line = lay.lines[i];
    int tw = 0, th = 0;
    SDL_Texture* tex = ttf_->line(renderer_, cmd.font, line.text, tw, th);
    // A blank line has no texture, but its index still counts, so the lines below keep their
    // places.
    if (!tex) continue;
    double left = cmd.halign == rt::Align::middle ? -line.width / 2 : cmd.halign == rt::Align::end ? -line.width : 0;
    double ly = top + lay.line_height * static_cast<double>(i);
    SDL_FRect dst{f(ax + left * xs), f(ay + ly * ys), f(tw * std::abs(xs)), f(th * std::abs(ys))};
    if (cmd.angle == 0) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
    }
    // Lines turn about the shared text anchor and not their own corners, so a rotated block holds
    // together.
    SDL_FPoint centre{f(ax) - dst.x, f(ay) - dst.y};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    set_blend(cmd.blend, tex);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -cmd.angle, &centre, SDL_FLIP_NONE);
  }
}

void PictureRenderer::draw_shape(const rt::DrawCmd& cmd, const Place& at) {
  SDL_Color c = color_of(cmd.color, cmd.alpha);
  set_blend(cmd.blend, nullptr);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  auto vertex = [&](double x, double y) { return SDL_Vertex{SDL_FPoint{f(x), f(y)}, c, SDL_FPoint{0, 0}}; };
  std::vector<SDL_Vertex> tris;
  switch (cmd.kind) {
    case rt::DrawKind::rect: {
      // The corners may come in either order; sorting them keeps width and height from going
      // negative.
      double x1 = at.x(std::min(cmd.x, cmd.x2)), x2 = at.x(std::max(cmd.x, cmd.x2));
      double y1 = at.y(std::min(cmd.y, cmd.y2)), y2 = at.y(std::max(cmd.y, cmd.y2));
      SDL_FRect r{f(x1), f(y1), f(x2 - x1), f(y2 - y1)};
      if (cmd.outline) {
        SDL_RenderDrawRectF(renderer_, &r);
      } else {
        SDL_RenderFillRectF(renderer_, &r);
      }
      return;
    }
    case rt::DrawKind::circle: {
      double cx = at.x(cmd.x), cy = at.y(cmd.y), rx = cmd.radius * at.kx, ry = cmd.radius * at.ky;
      // Two segments per pixel of the larger radius, held between 12 and 96: radius 3 gives 12,
      // radius 20 gives 40, radius 100 gives 96.
      int n = std::clamp(static_cast<int>(std::max(rx, ry) * 2), 12, 96);
      std::vector<SDL_FPoint> ring;
      // Runs to n inclusive, so the last point meets the first and the outline closes.
      for (int i = 0; i <= n; ++i) {
        double a = 2 * std::numbers::pi * i / n;
        ring.push_back(SDL_FPoint{f(cx + std::cos(a) * rx), f(cy + std::sin(a) * ry)});
      }
      if (cmd.outline) {
        SDL_RenderDrawLinesF(renderer_, ring.data(), static_cast<int>(ring.size()));
        return;
      }
      // A rim colour makes the fill fade from the centre colour to the edge. A negative rim_color
      // means a flat fill, and a negative rim_alpha borrows the command's alpha.
      const SDL_Color edge =
          cmd.rim_color >= 0 ? color_of(cmd.rim_color, cmd.rim_alpha >= 0 ? cmd.rim_alpha : cmd.alpha) : c;
      for (int i = 0; i < n; ++i) {
        tris.push_back(vertex(cx, cy));
        tris.push_back(SDL_Vertex{ring[static_cast<std::size_t>(i)], edge, {0, 0}});
        tris.push_back(SDL_Vertex{ring[static_cast<std::size_t>(i) + 1], edge, {0, 0}});
      }
      break;
    }
    case rt::DrawKind::line: {
      double x1 = at.x(cmd.x), y1 = at.y(cmd.y), x2 = at.x(cmd.x2), y2 = at.y(cmd.y2);
      double w = cmd.width * at.kx;
      if (w <= 1.5) {
        SDL_RenderDrawLineF(renderer_, f(x1), f(y1), f(x2), f(y2));
        return;
      }
      double len = std::hypot(x2 - x1, y2 - y1);
      // A thick line without length has no direction, and the division below would be by zero.
      if (len <= 0) return;
      // Half the width along the line's normal. From (0,0) to (10,0) with w 4 this gives nx 0 and
      // ny 2, a quad between y -2 and 2, split into two triangles.
      double nx = -(y2 - y1) / len * w / 2, ny = (x2 - x1) / len * w / 2;
      tris = {vertex(x1 + nx, y1 + ny), vertex(x2 + nx, y2 + ny), vertex(x2 - nx, y2 - ny),
              vertex(x1 + nx, y1 + ny), vertex(x2 - nx, y2 - ny), vertex(x1 - nx, y1 - ny)};
      break;
    }
    case rt::DrawKind::triangle: {
      // The first corner is repeated as the fourth point to close the outline; the fill uses the
      // first three.
      SDL_FPoint p[4] = {{f(at.x(cmd.x)), f(at.y(cmd.y))}, {f(at.x(cmd.x2)), f(at.y(cmd.y2))},
                         {f(at.x(cmd.x3)), f(at.y(cmd.y3))}, {f(at.x(cmd.x)), f(at.y(cmd.y))}};
      if (cmd.outline) {
        SDL_RenderDrawLinesF(renderer_, p, 4);
        return;
      }
      for (int i = 0; i < 3; ++i) tris.push_back(SDL_Vertex{p[i], c, {0, 0}});
      break;
    }
    default: return;
  }
  // Without a texture SDL blends geometry by the renderer's draw mode, which set_blend chose
  // above.
  SDL_RenderGeometry(renderer_, nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
}

// SDL reads from the bound target, so the picture is bound for the read and the earlier target put
// back, also when the read fails.
std::optional<rt::Image> PictureRenderer::read_picture() {
  if (!picture_) return std::nullopt;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, picture_);
  rt::Image img(picture_width, picture_height);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), picture_width * 4);
  SDL_SetRenderTarget(renderer_, before);
  if (rc != 0) return std::nullopt;
  // Subtract lowers alpha along with colour, so stored alpha can be below 255.
  for (auto& p : img.pixels) p |= 0xff000000u;  // the picture is opaque
  return img;
}

}  // namespace sdl
