#include "game/bot/DealAhead.h"

#include <algorithm>
#include <list>
#include <variant>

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

// The jobs, and the worker that runs them where there is one. Only the
// frame adds jobs; a running job is the worker's until its slice ends, so
// the frame marks it dropped instead of removing it, and a list keeps the
// others where they are.
struct DealAhead::Work {
  struct Job {
    int level = 0, n = 0, capacity = 0;
    std::uint64_t print = 0;
    std::variant<FairDealer, FairRefresher> work;
    int ticket = 0;        // asked for by a board; none while only prepared
    bool running = false;  // in the worker's hand outside the lock
    bool dropped = false;
    bool Is(int l, int k, int c, std::uint64_t p) const {
      return !ticket && !dropped && level == l && n == k && capacity == c && print == p &&
             std::holds_alternative<FairDealer>(work);
    }
    bool Done() const {
      return std::visit([](const auto& w) { return w.Done(); }, work);
    }
    void Step(std::int64_t slice) {
      std::visit([&](auto& w) { w.Step(slice); }, work);
    }
    PreparedDeal Result() const {
      if (const auto* d = std::get_if<FairDealer>(&work)) return d->Result();
      return {0, std::get<FairRefresher>(work).Result()};
    }
  };
  std::list<Job> jobs;
#ifndef __EMSCRIPTEN__
  std::mutex mutex;
  std::condition_variable wake;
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
      job->Step(kWorkerSlice);
      lock.lock();
      job->running = false;
      if (job->dropped) jobs.remove_if([&](const Job& j) { return &j == job; });
    }
  }
#endif
  // What a board waits for comes first, then what was prepared, in order.
  Job* Pending() {
    Job* first = nullptr;
    for (Job& j : jobs)
      if (!j.running && !j.dropped && !j.Done()) {
        if (j.ticket) return &j;
        if (!first) first = &j;
      }
    return first;
  }
  Job* Find(int ticket) {
    for (Job& j : jobs)
      if (j.ticket == ticket && !j.dropped) return &j;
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
  work_->jobs.remove_if([&](const Work::Job& j) { return !j.ticket && !j.running && (j.dropped || j.n < dealt_); });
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
  job->Step(kSlice);
  return work_->Pending() != nullptr;
}

int DealAhead::Order(int level, const GTileLevel& lvl, int capacity) {
  const int n = dealt_++;
  const std::uint64_t print = LevelPrint(lvl);
  const int ticket = ++tickets_;
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(work_->mutex);
#endif
  for (Work::Job& j : work_->jobs)
    if (j.Is(level, n, capacity, print)) {
      j.ticket = ticket;
      return ticket;
    }
  engine::Log::Info("level " + std::to_string(level + 1) + " (tray of " + std::to_string(capacity) + ") was not prepared: its deal is worked out first");
  work_->jobs.push_back({level, n, capacity, print, FairDealer(lvl, level, DealSeed(level, n), capacity), ticket});
#ifndef __EMSCRIPTEN__
  work_->wake.notify_all();
#endif
  return ticket;
}

int DealAhead::OrderRefresh(int level, const BoardModel& position, int icons) {
  const std::uint64_t seed = RefreshSeed(level, dealt_, ++refreshes_);
  const int ticket = ++tickets_;
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(work_->mutex);
#endif
  work_->jobs.push_back({level, dealt_, 0, 0, FairRefresher(position, icons, seed), ticket});
#ifndef __EMSCRIPTEN__
  work_->wake.notify_all();
#endif
  return ticket;
}

std::optional<PreparedDeal> DealAhead::Collect(int ticket) {
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(work_->mutex);
#endif
  Work::Job* job = work_->Find(ticket);
  if (!job || job->running || !job->Done()) return std::nullopt;
  PreparedDeal deal = job->Result();
  work_->jobs.remove_if([&](const Work::Job& j) { return &j == job; });
  return deal;
}

void DealAhead::Drop(int ticket) {
#ifndef __EMSCRIPTEN__
  std::lock_guard lock(work_->mutex);
#endif
  Work::Job* job = work_->Find(ticket);
  if (!job) return;
  if (job->running) job->dropped = true;
  else work_->jobs.remove_if([&](const Work::Job& j) { return &j == job; });
}

}  // namespace orv
