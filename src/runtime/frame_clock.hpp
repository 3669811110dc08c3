#pragma once

namespace rt {

// Fixed-rate game logic over a real clock: time accumulates and is spent in whole logic
// frames. After a stall the clock runs at most max_catch_up frames and forgets the rest,
// so a slow frame never speeds the game up afterwards or spirals.
class FrameClock {
 public:
  explicit FrameClock(double rate = 60, int max_catch_up = 4) : step_(1.0 / rate), max_catch_up_(max_catch_up) {}

  // The logic frames due after `elapsed` more seconds of real time.
  int advance(double elapsed_seconds);
  double step() const { return step_; }
  // Seconds of real time until the next logic frame is due.
  double until_next() const { return step_ - pending_; }

 private:
  double step_;
  int max_catch_up_;
  double pending_ = 0;
};

}  // namespace rt
