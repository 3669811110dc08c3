#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/log.hpp"
#include "runtime/text.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The game's fonts through SDL_ttf: opened on first use from the game's font folder or the
// system's, drawn without anti-aliasing, any character on demand. A font whose files are all
// missing falls back to DejaVu Sans, and without that to cell measures and no drawing, each
// said once in the log.
class TtfFonts : public rt::TextMetrics {
 public:
  TtfFonts(const rt::Fonts& fonts, std::string game_folder, rt::Log& log);
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  bool ready() const { return ready_; }  // SDL_ttf started
  double advance(rt::FontId font, char32_t code_point) const override;
  double line_height(rt::FontId font) const override;

  // A white picture of one line of text, kept while it is used. Null for an empty line or
  // a font that cannot draw.
  SDL_Texture* line(SDL_Renderer* renderer, rt::FontId font, const std::string& text, int& width, int& height);
  // Frees the pictures of lines not drawn for a while; call once a frame.
  void end_frame();
  void drop_textures();

 private:
  TTF_Font* open(rt::FontId font) const;
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long last_used = 0;
  };
  const rt::Fonts& fonts_;
  std::string game_folder_;
  std::vector<std::string> system_folders_;
  rt::Log& log_;
  bool ready_ = false;
  rt::CellMetrics cells_;
  mutable std::unordered_map<rt::FontId, TTF_Font*> open_;
  mutable std::unordered_map<rt::FontId, std::unordered_map<char32_t, double>> advances_;
  std::unordered_map<std::string, Cached> lines_;
  long frame_ = 0;
};

}  // namespace sdl
