#include "game/bot/DealAhead.h"

#include <algorithm>
#include <list>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace orv {

namespace {
// What of a level its deal depends on: its icons and where its tiles lie.
std::uint64_t LevelPrint(const GTileLevel& lvl) {
  std::uint64_t h = SeedMix(std::uint64_t(lvl.use));
  for (const GTileLayer& layer : lvl.layers) {
    h = SeedMix(h ^ layer.items.size());
    for (const GTileItem& item : layer.items)
      h = SeedMix(h ^ (std::uint64_t(std::int64_t(item.position.x * 64)) << 32) ^ std::uint64_t(std::int64_t(item.position.y * 64)));
  }
  return h;
}

// A worker's slice between looks at whether it should stop.
constexpr std::int64_t kWorkerSlice = 20'000;
}  // namespace

// The jobs, and the worker that runs them where there is one. A job is
// in one hand at a time, the worker's or the frame's that takes it; only
// the frame adds or drops jobs, and a list keeps the others where they are.
struct DealAhead::Work {
  struct Job {
    int level = 0, n = 0, capacity = 0;
    std::uint64_t print = 0;
    FairDealer dealer;
    bool running = false;  // in a hand outside the lock
    bool Is(int l, int k, int c, std::uint64_t p) const { return level == l && n == k && capacity == c && print == p; }
  };
  std::list<Job> jobs;
#ifndef __EMSCRIPTEN__
  std::mutex mutex;
  std::condition_variable wake, finished;
  bool stop = false;
  std::thread thread;

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || Pending() != nullptr; });
      if (stop) return;
      Job* job = Pending();
      job->running = true;
      lock.unlock();
      job->dealer.Step(kWorkerSlice);
      lock.lock();
      job->running = false;
      finished.notify_all();
    }
  }
#endif
  Job* Pending() {
    for (Job& j : jobs)
      if (!j.running && !j.dealer.Done()) return &j;  // a running job is not ours to look into
    return nullptr;
  }
};

DealAhead::DealAhead(std::uint64_t runSeed, bool worker) : runSeed_(runSeed), work_(std::make_unique<Work>()) {
#ifndef __EMSCRIPTEN__
  if (worker) work_->thread = std::thread([w = work_.get()] { w->Run(); });
#else
  (void)worker;
#endif
}

DealAhead::~DealAhead() {
#ifndef __EMSCRIPTEN__
  if (work_->thread.joinable()) {
    {
      std::lock_guard lock(work_->mutex);
      work_->stop = true;
    }
    work_->wake.notify_all();
    work_->thread.join();
  }
#endif
}

std::uint64_t DealAhead::DealSeed(int level, int n) const {
  return SeedMix(runSeed_ ^ SeedMix(std::uint64_t(level) << 32 ^ std::uint64_t(n)));
}

void DealAhead::Prepare(int level, const GTileLevel& lvl, int capacity) {
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(work_->mutex);
#endif
  // Deals for boards already dealt will never be asked for.
  work_->jobs.remove_if([&](const Work::Job& j) { return j.n < dealt_ && !j.running; });
  const std::uint64_t print = LevelPrint(lvl);
  for (const Work::Job& j : work_->jobs)
    if (j.Is(level, dealt_, capacity, print)) return;
  work_->jobs.push_back({level, dealt_, capacity, print, FairDealer(lvl, level, DealSeed(level, dealt_), capacity)});
#ifndef __EMSCRIPTEN__
  work_->wake.notify_all();
#endif
}

bool DealAhead::Slice() {
#ifndef __EMSCRIPTEN__
  if (work_->thread.joinable()) return false;
#endif
  Work::Job* job = work_->Pending();
  if (!job) return false;
  job->dealer.Step(kSlice);
  return work_->Pending() != nullptr;
}

std::vector<int> DealAhead::Refresh(int level, const BoardModel& position, int icons) {
  return FairRefresh(position, icons, SeedMix(DealSeed(level, dealt_) ^ SeedMix(std::uint64_t(++refreshes_))));
}

FairDeal DealAhead::Deal(int level, const GTileLevel& lvl, int capacity) {
  const int n = dealt_++;
  Work::Job* job = nullptr;
  const std::uint64_t print = LevelPrint(lvl);
  {
#ifndef __EMSCRIPTEN__
    std::unique_lock lock(work_->mutex);
#endif
    for (Work::Job& j : work_->jobs)
      if (j.Is(level, n, capacity, print)) job = &j;
#ifndef __EMSCRIPTEN__
    // The worker's slice in hand ends first; then the job is the frame's.
    if (job) {
      work_->finished.wait(lock, [&] { return !job->running; });
      job->running = true;
    }
#endif
  }
  if (job) {
    // Whatever is left of it, however far the work had come: the same deal.
    while (!job->dealer.Step(kWorkerSlice)) {
    }
    FairDeal deal = job->dealer.Result();
#ifndef __EMSCRIPTEN__
    std::lock_guard lock(work_->mutex);
#endif
    job->running = false;
    return deal;
  }
  engine::Log::Info("level " + std::to_string(level + 1) + " was not prepared: its deal is worked out now");
  return DealFair(lvl, level, DealSeed(level, n), capacity);
}

}  // namespace orv
