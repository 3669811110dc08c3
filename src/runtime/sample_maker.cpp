/*
 * Produces sound samples on one worker thread. A job given to ask() waits in a queue until run()
 * takes it, has make() build its samples and puts the result in a list that collect() hands over
 * whole. One mutex guards the queue, that list and the two flags.
 */
#include "runtime/sample_maker.hpp"

#include <algorithm>
#include <filesystem>

namespace rt {

SampleMaker::SampleMaker(Decoder decoder) : decoder_(std::move(decoder)), thread_([this] { run(); }) {}

SampleMaker::~SampleMaker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // The worker finishes the job it is on before join() returns; jobs still queued are dropped.
  wake_.notify_all();
  thread_.join();
}

void SampleMaker::ask(Job job, bool first) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A sound has at most one waiting job: a repeat without `first` is dropped in favour of the
    // older one. A job the worker has already taken is not found here, so that sound is made
    // again.
    auto waiting = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.sound == job.sound; });
    if (waiting != queue_.end()) {
      if (!first) return;
      queue_.erase(waiting);
    }
    if (first) {
      queue_.push_front(std::move(job));
    } else {
      queue_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

std::vector<SampleMaker::Made> SampleMaker::collect() {
  std::vector<Made> out;
  std::lock_guard<std::mutex> lock(mutex_);
  out.swap(done_);
  return out;
}

void SampleMaker::wait_idle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The queue is already empty while the last job is being made, hence the test of busy_.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SampleMaker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    // Unlocked so that ask() and collect() need not wait for a long decode.
    lock.unlock();
    Made made = make(job);
    lock.lock();
    done_.push_back(std::move(made));
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

SampleMaker::Made SampleMaker::make(const Job& job) const {
  Made made;
  made.sound = job.sound;
  if (decoder_) {
    for (const std::string& path : job.files) {
      std::error_code ec;
      // A path without a regular file is passed over silently; the first file that exists but
      // fails ends the search.
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      auto decoded = decoder_(path);
      if (auto* pcm = std::get_if<Pcm>(&decoded); pcm && pcm->frames() > 0 && pcm->rate > 0) {
        made.pcm = std::make_shared<const Pcm>(std::move(*pcm));
        return made;
      }
      const auto* problem = std::get_if<std::string>(&decoded);
      made.problems.push_back(path + ": cannot be played (" + (problem ? *problem : "it holds no samples") +
                              "); using its recipe");
      break;
    }
  }
  made.pcm = std::make_shared<const Pcm>(synthesise(job.recipe));
  return made;
}

}  // namespace rt
