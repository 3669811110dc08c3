#pragma once
#include <span>
#include <string_view>

#include "core/game.hpp"
#include "story/talk_pages.hpp"

class o_player;
class o_textbox_bubble;

// The steps that story scenes repeat: their bubble, the camera on the speaker, the camera
// pulled toward a point, the player's pose held, and the pick of a conversation by chapter.

// A scene's own conversation: a bubble as a talk NPC opens it, pages 0.7 of the scene
// object's height above their speakers. A scene replaces the NPC's frame event, so the pages
// stay where they were placed.
constexpr double scene_page_heights = 0.7;
o_textbox_bubble& open_scene_bubble(GameObject& scene, const TalkPages& pages);

// The view eased 5 % a frame toward centring the point, kept inside the room (sideways too
// unless clamp_x is false). It leaves the camera's override as it is.
constexpr double camera_pull_rate = 0.05;
void ease_view_toward(Game& game, double px, double py, bool clamp_x = true);
// The same with the camera taken from the player.
void pull_camera(Game& game, double px, double py, bool clamp_x = true);
// The same toward the speaker of the bubble's current page; a speaker that is gone holds the view.
void speaker_camera(Game& game, const o_textbox_bubble& bubble, const TalkPages& pages, bool clamp_x = true);

// The player shown in a pose of the scene's choosing; run in an end-frame event, after the
// player's own state has set its idle pose.
void lock_pose(o_player& player, rt::SpriteId sprite, double facing);

// The fade to black a scene keeps asking for every frame at its own step. Once black the
// player is put at (0, 0) of `room`, unhurt and let go, and the game goes there; the room's
// entry marker nearest that point takes it on. False while the fade runs.
bool fade_player_to_room(Game& game, o_player& player, double step, std::string_view room);

// One conversation of a talker that changes with the story: chapters `from` to `to` (the
// global level, both included) speak `pages`.
struct ChapterPages {
  double from = 0;
  double to = 0;
  const PageTable* pages = nullptr;
};
// The pages for the chapter reached; nullptr when no gate covers it.
const PageTable* chapter_pages(double level, std::span<const ChapterPages> gates);
