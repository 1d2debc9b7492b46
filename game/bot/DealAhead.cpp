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

#ifndef __EMSCRIPTEN__
// A worker's slice between looks at whether it should stop.
constexpr std::int64_t kWorkerSlice = 20'000;
#endif
}  // namespace

// The jobs, and the worker that runs them where there is one. Only the
// frame adds jobs; a running job is the worker's until its slice ends, so
// the frame marks it dropped instead of removing it, and a list keeps the
// others where they are. The frame never waits for the lock: what it asks
// for while the worker holds it waits in the frame's inbox for a later call.
struct DealAhead::Work {
  struct Job {
    int level = 0, n = 0, capacity = 0;
    std::uint64_t print = 0;
    std::variant<FairDealer, FairRefresher> work;
    int ticket = 0;        // asked for by a board; none while only prepared
    bool order = false;    // in the inbox: a board's, which takes a prepared job like it if there is one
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
  std::list<Job> inbox;    // the frame's alone
  std::vector<int> drops;  // tickets dropped while the lock was taken
#ifndef __EMSCRIPTEN__
  std::mutex mutex;
  std::unique_lock<std::mutex> Try() { return std::unique_lock(mutex, std::try_to_lock); }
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
      if (job->dropped) {
        // Its search's tables are freed outside the lock the frame may wait on.
        std::list<Job> gone;
        for (auto it = jobs.begin(); it != jobs.end(); ++it)
          if (&*it == job) {
            gone.splice(gone.end(), jobs, it);
            break;
          }
        lock.unlock();
        gone.clear();
        lock.lock();
      }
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
  // Under the lock: takes a job out of the list into `gone`, whose owner frees
  // it after the lock (a search's tables take a while); a running one is dropped
  // by the worker once its slice ends.
  void Remove(Job& job, std::list<Job>& gone) {
    if (job.running) {
      job.dropped = true;
      return;
    }
    for (auto it = jobs.begin(); it != jobs.end(); ++it)
      if (&*it == &job) return gone.splice(gone.end(), jobs, it);
  }
  // Under the lock: what the frame asked for meanwhile; `dealt` boards were dealt so far.
  void Apply(int dealt, std::list<Job>& gone) {
    for (int ticket : drops)
      if (Job* j = Find(ticket)) Remove(*j, gone);
    drops.clear();
    bool added = false;
    while (!inbox.empty()) {
      Job& in = inbox.front();
      Job* like = nullptr;
      if (std::holds_alternative<FairDealer>(in.work))
        for (Job& j : jobs)
          if (j.Is(in.level, in.n, in.capacity, in.print)) like = &j;
      if (like) {
        if (in.order) like->ticket = in.ticket;  // prepared: the board takes it as it stands
        gone.splice(gone.end(), inbox, inbox.begin());
        continue;
      }
      if (in.order)
        engine::Log::Info("level " + std::to_string(in.level + 1) + " (tray of " + std::to_string(in.capacity) +
                          ") was not prepared: its deal is worked out first");
      in.order = false;
      jobs.splice(jobs.end(), inbox, inbox.begin());
      added = true;
    }
    // Deals for boards already dealt will never be asked for.
    for (Job& j : jobs)
      if (!j.ticket && !j.running && (j.dropped || j.n < dealt)) j.dropped = true;
    for (auto it = jobs.begin(); it != jobs.end();) {
      auto next = std::next(it);
      if (it->dropped && !it->running) gone.splice(gone.end(), jobs, it);
      it = next;
    }
#ifndef __EMSCRIPTEN__
    if (added) wake.notify_all();
#else
    (void)added;
#endif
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

// Hands the inbox over when the lock is free, and does `then` while it holds it.
template <class F>
auto DealAhead::Hold(F&& then) {
  std::list<Work::Job> gone;  // freed after the lock
#ifndef __EMSCRIPTEN__
  std::unique_lock lock = work_->Try();
  if (!lock.owns_lock()) return then(false);
#endif
  work_->Apply(dealt_, gone);
  return then(true);
}

void DealAhead::Prepare(int level, const GTileLevel& lvl, int capacity) {
  const std::uint64_t print = LevelPrint(lvl);
  for (const Work::Job& j : work_->inbox)
    if (!j.ticket && j.level == level && j.n == dealt_ && j.capacity == capacity && j.print == print) return;
  work_->inbox.push_back({level, dealt_, capacity, print, FairDealer(lvl, level, DealSeed(level, dealt_), capacity)});
  Hold([](bool) {});
}

bool DealAhead::Slice() {
  return Hold([&](bool held) {
#ifndef __EMSCRIPTEN__
    if (work_->thread.joinable()) return false;
#endif
    Work::Job* job = held ? work_->Pending() : nullptr;
    if (!job) return false;
    job->Step(kSlice);
    return work_->Pending() != nullptr;
  });
}

int DealAhead::Order(int level, const GTileLevel& lvl, int capacity) {
  const int n = dealt_++;
  const int ticket = ++tickets_;
  Work::Job in{level, n, capacity, LevelPrint(lvl), FairDealer(lvl, level, DealSeed(level, n), capacity), ticket};
  in.order = true;
  work_->inbox.push_back(std::move(in));
  Hold([](bool) {});
  return ticket;
}

int DealAhead::OrderRefresh(int level, const BoardModel& position, int icons) {
  const std::uint64_t seed = RefreshSeed(level, dealt_, ++refreshes_);
  const int ticket = ++tickets_;
  work_->inbox.push_back({level, dealt_, 0, 0, FairRefresher(position, icons, seed), ticket});
  Hold([](bool) {});
  return ticket;
}

std::optional<PreparedDeal> DealAhead::Collect(int ticket) {
  std::list<Work::Job> taken;  // freed after the lock
  return Hold([&](bool held) -> std::optional<PreparedDeal> {
    Work::Job* job = held ? work_->Find(ticket) : nullptr;
    if (!job || job->running || !job->Done()) return std::nullopt;
    PreparedDeal deal = job->Result();
    work_->Remove(*job, taken);
    return deal;
  });
}

void DealAhead::Drop(int ticket) {
  work_->inbox.remove_if([&](const Work::Job& j) { return j.ticket == ticket; });
  work_->drops.push_back(ticket);
  Hold([](bool) {});
}

}  // namespace orv
