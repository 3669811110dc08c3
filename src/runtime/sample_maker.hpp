#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "runtime/synth.hpp"

namespace rt {

// Makes the samples of sounds on a thread of its own, so that no frame waits for a long
// track: a file that replaces the recipe is decoded, else the recipe is synthesised. The
// frame thread asks and collects; the two share only the queue and the finished work, under
// one lock.
class SampleMaker {
 public:
  // The samples of a file, or the reason they could not be read.
  using Decoder = std::function<std::variant<Pcm, std::string>(const std::string& path)>;
  struct Job {
    int sound = 0;
    Recipe recipe;
    std::vector<std::string> files;  // tried in turn before the recipe
  };
  struct Made {
    int sound = 0;
    std::shared_ptr<const Pcm> pcm;
    std::vector<std::string> problems;  // for the frame thread's log
  };

  explicit SampleMaker(Decoder decoder);
  ~SampleMaker();
  SampleMaker(const SampleMaker&) = delete;
  SampleMaker& operator=(const SampleMaker&) = delete;

  // Queues a job; `first` puts it (or the same sound's waiting job) at the front.
  void ask(Job job, bool first);
  // What is finished since the last call, without waiting.
  std::vector<Made> collect();
  // Waits until every job asked for is finished.
  void wait_idle();

 private:
  void run();
  Made make(const Job& job) const;

  Decoder decoder_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::vector<Made> done_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last, so that it starts after everything it reads
};

}  // namespace rt
