/*
 * Turns elapsed time into whole due steps, keeping the remainder unless the catch-up limit leaves
 * a full step pending.
 */
#include "runtime/frame_clock.hpp"

namespace rt {

int FrameClock::advance(double elapsed_seconds) {
  if (elapsed_seconds > 0) pending_ += elapsed_seconds;
  int due = 0;
  while (pending_ >= step_ && due < max_catch_up_) {
    pending_ -= step_;
    ++due;
  }
  if (pending_ >= step_) pending_ = 0;
  return due;
}

}  // namespace rt
