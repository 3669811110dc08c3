/*
 * Opens fonts on demand, measures characters and turns lines of text into cached white textures.
 * Both the metrics and the line pictures go through open, which remembers its result for each font
 * id, failures included. Where no font can be opened, measures come from the cell metrics and no
 * text is drawn. Callers of line must also call end_frame regularly, as it advances the clock by
 * which unused textures are freed.
 */
#include "platform/sdl/sdl_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

namespace sdl {

namespace {
// A line last used at frame 10 survives until frame_ reaches 131, the first count where the
// difference exceeds 120.
constexpr long unused_frames_kept = 120;
constexpr const char* last_resort = "DejaVuSans.ttf";
}  // namespace

TtfFonts::TtfFonts(const rt::Fonts& fonts, std::string game_folder, rt::Log& log)
    : fonts_(fonts), game_folder_(std::move(game_folder)), system_folders_(rt::system_font_folders()), log_(log),
      cells_(fonts) {
  ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ready_) log_.error(std::string("fonts: SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
}

// Fonts have to be closed before TTF_Quit, and the textures freed while their renderer still
// exists.
TtfFonts::~TtfFonts() {
  drop_textures();
  for (auto& [id, f] : open_) {
    if (f) TTF_CloseFont(f);
  }
  if (ready_) TTF_Quit();
}

// Const because the metrics call it; the caches it fills are mutable. Null is stored as well, so a
// missing font is searched for and logged once, not on every character.
TTF_Font* TtfFonts::open(rt::FontId id) const {
  auto it = open_.find(id);
  if (it != open_.end()) return it->second;
  TTF_Font* font = nullptr;
  const rt::FontFace* face = fonts_.get(id);
  if (ready_ && face) {
    rt::FontFile file = rt::find_font_file(*face, game_folder_, system_folders_);
    if (file.path.empty()) {
      rt::FontFace plain{face->name, last_resort, face->size, {}};
      file = rt::find_font_file(plain, game_folder_, system_folders_);
      log_.error("font '" + face->name + "': " + face->file + " is in neither " + game_folder_ +
                 " nor the system font folders" +
                 (file.path.empty() ? std::string("; nor is ") + last_resort +
                                          " (install fonts-dejavu-core): its text is not drawn"
                                    : "; using " + file.path));
    }
    if (!file.path.empty()) {
      // file.face picks a font within a file that holds several.
      font = TTF_OpenFontIndex(file.path.c_str(), face->size, file.face);
      if (!font) {
        log_.error("font '" + face->name + "': cannot open " + file.path + ": " + TTF_GetError());
      } else {
        // Whole-pixel glyphs, and no kerning so that a line is as wide as its glyphs' advances.
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
        TTF_SetFontKerning(font, 0);
      }
    }
  }
  open_[id] = font;
  return font;
}

double TtfFonts::advance(rt::FontId id, char32_t cp) const {
  TTF_Font* font = open(id);
  if (!font) return cells_.advance(id, cp);
  auto& table = advances_[id];
  auto it = table.find(cp);
  if (it != table.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  // A character without glyph metrics takes its cell width, while the rest of the font keeps real
  // advances.
  double a = TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0
                 ? adv
                 : cells_.advance(id, cp);
  table[cp] = a;
  return a;
}

double TtfFonts::line_height(rt::FontId id) const {
  TTF_Font* font = open(id);
  return font ? TTF_FontLineSkip(font) : cells_.line_height(id);
}

// The cache owns the texture: it stays valid until end_frame or drop_textures frees it, and
// callers must not destroy it. Width and height are left untouched for empty text. The key does
// not name the renderer, so cached textures must be dropped before another renderer is used.
SDL_Texture* TtfFonts::line(SDL_Renderer* renderer, rt::FontId id, const std::string& text, int& width, int& height) {
  if (text.empty()) return nullptr;
  // The id is digits, so the first newline ends it and two fonts cannot share a key.
  std::string key = std::to_string(id) + '\n' + text;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Cached c;
    if (TTF_Font* font = open(id)) {
      // White lets the caller tint the picture with a colour modulation, so one texture serves
      // every text colour.
      SDL_Surface* s = TTF_RenderUTF8_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        c.texture = SDL_CreateTextureFromSurface(renderer, s);
        c.width = s->w;
        c.height = s->h;
        SDL_FreeSurface(s);
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // A line that failed to render is cached with a null texture, so it is not attempted again
    // while it keeps being asked for.
    it = lines_.emplace(key, c).first;
  }
  it->second.last_used = frame_;
  width = it->second.width;
  height = it->second.height;
  return it->second.texture;
}

void TtfFonts::end_frame() {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.last_used > unused_frames_kept) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

// Lines are rendered afresh when next asked for; open fonts and measured advances stay.
void TtfFonts::drop_textures() {
  for (auto& [key, c] : lines_) {
    if (c.texture) SDL_DestroyTexture(c.texture);
  }
  lines_.clear();
}

}  // namespace sdl
