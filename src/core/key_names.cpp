#include "core/key_names.hpp"

#include <map>

namespace {

const std::map<int, std::string>& named_keys() {
  static const std::map<int, std::string> names = {
      {0, " "},           {8, "Backspace"},   {9, "Tab"},        {13, "Enter"},      {16, "Shift"},
      {19, "Pause"},      {20, "Caps Lock"},  {32, "Space"},     {33, "Page Up"},    {34, "Page Down"},
      {35, "End"},        {36, "Home"},       {37, "Left"},      {38, "Up"},         {39, "Right"},
      {40, "Down"},       {45, "Insert"},     {46, "Delete"},    {91, "L Windows"},  {92, "R Windows"},
      {106, "Num *"},     {107, "Num +"},     {109, "Num -"},    {110, "Num ."},     {111, "Num /"},
      {144, "NumLock"},   {145, "ScrLk"},     {162, "L CTRL"},   {163, "R CTRL"},    {164, "L ALT"},
      {165, "R ALT"},     {173, "Mute"},      {174, "Volume Down"}, {175, "Volume Up"}, {179, "Play"},
      {186, ";"},         {187, "="},         {188, ","},        {189, "-"},         {190, "."},
      {191, "/"},         {192, "`"},         {219, "["},        {220, "\\"},        {221, "]"},
      {222, "'"},
  };
  return names;
}

}  // namespace

std::string scr_keytostring(int key) {
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key));
  if (key >= '0' && key <= '9') return std::string(1, static_cast<char>(key));
  if (key >= 96 && key <= 105) return std::string("Num ").append(std::to_string(key - 96));
  if (key >= 112 && key <= 123) return std::string("F").append(std::to_string(key - 111));
  auto it = named_keys().find(key);
  return it == named_keys().end() ? unknown_key_name : it->second;
}
