/*
 * Runs tweens and timelines from a pool owned by TweenManager. Starting one takes a free slot and
 * lists it as active; Update then advances each top-level tween, renders its value, runs its
 * callbacks and finishes it at its end. A sequence renders its own children, so these leave the
 * active list. Callers hold a TweenRef, a slot with a generation, which is resolved on each use.
 * Killing only marks a tween: Compact removes and recycles it later, never while Update walks the
 * list.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

namespace {
// The total of an endless tween; elapsed time does not reach it, so such a tween does not finish
// by itself.
constexpr Micros kForever = std::numeric_limits<Micros>::max();
// A long frame may cross many short loops; past this many we skip ahead.
constexpr int kMaxLoopsPerRender = 64;

// Brings an angle into (-180, 180]: 270 becomes -90, and -180 becomes 180.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

// --- TweenBase -------------------------------------------------------------

void TweenBase::Clear() {
  // The slot, generation and active flag are left alone. The generation must survive reuse, as it
  // is what tells a new tween in this slot from the one an old ref was made for.
  inSequence_ = killed_ = finished_ = unscaled_ = false;
  tag_ = 0;
  loops_ = 1;
  loopType_ = LoopType::Restart;
  renderedLoop_ = 0;
  ease_ = kDefaultEase;
  elapsed_ = 0;
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

template <class T>
Micros TweenBase::TotalOf(const T& t) {
  if (t.loops_ < 0) return kForever;
  // Naming the class in the call skips virtual dispatch. Three loops of 0.5 s total 1.5 s.
  return t.T::LoopDuration() * std::max(t.loops_, 1);
}

Micros TweenBase::TotalDuration() const {
  return isSequence_ ? TotalOf(static_cast<const Sequence&>(*this)) : TotalOf(static_cast<const Tweener&>(*this));
}

void TweenBase::Render(Micros total) {
  if (isSequence_)
    RenderAs(static_cast<Sequence&>(*this), total);
  else
    RenderAs(static_cast<Tweener&>(*this), total);
}

// Shows the tween at `total` microseconds since its start, counted over all loops. With loops of
// 100, going from the first loop to 250 finishes loop 0, plays loop 1 to its end, rewinds and
// shows loop 2 at 50.
template <class T>
void TweenBase::RenderAs(T& t, Micros total) {
  const Micros loop = t.T::LoopDuration();
  // Nothing to divide by: a tween of no length shows its end value, and a sequence runs the steps
  // that start at 0.
  if (loop <= 0) {
    t.T::RenderLoop(0, 0);
    return;
  }
  // Most tweens are inside their first loop: no division needed.
  int index = total < loop ? 0 : static_cast<int>(std::min<Micros>(total / loop, std::numeric_limits<int>::max()));
  Micros local = total - Micros(index) * loop;
  // Two loops of 100 at total 200 give index 2 and local 0, which would be the start of a third
  // loop; this turns it into loop 1 at 100.
  if (t.loops_ > 0 && index >= t.loops_) {  // the very end: last loop, finished
    index = t.loops_ - 1;
    local = loop;
  }
  // Finish the loops we are leaving, so their ends (and callbacks) happen.
  if (index > t.renderedLoop_) {
    t.T::RenderLoop(loop, t.renderedLoop_);
    int next = t.renderedLoop_ + 1;
    // The loops skipped here are not rendered, so callbacks inside them do not run.
    if (index - next > kMaxLoopsPerRender) next = index;
    for (; next < index && !t.killed_; ++next) {
      t.T::Rewind();
      t.T::RenderLoop(loop, next);
    }
    // A callback in one of those loops may have killed the tween; nothing more may be shown then.
    if (t.killed_) return;
    // A sequence needs this before the new loop: its steps are still marked done from the last
    // one.
    t.T::Rewind();
    t.renderedLoop_ = index;
  }
  t.T::RenderLoop(local, index);
}

// --- Tweener ---------------------------------------------------------------

void Tweener::Clear() {
  TweenBase::Clear();
  duration_ = 0;
  channels_ = 1;
  // Dropping the functions also frees what they captured while the tween waits in the pool. The
  // shake settings may stay, as they are read only for a shake and Shake sets them all.
  getter_ = nullptr;
  setter_ = nullptr;
  floatSetter_ = nullptr;
  start_ = end_ = change_ = {};
  relative_ = isRotation_ = captured_ = hasTarget_ = isShake_ = false;
  rotateMode_ = RotateMode::Shortest;
  target_ = {};
  shakePath_.clear();
}

// Fixes start and change at the first render, not at creation, so a tween that waits in a sequence
// starts from where its target stands when its turn comes.
void Tweener::Capture() {
  captured_ = true;
  start_ = getter_ ? getter_() : TweenValue{};
  // For a relative tween the end value is itself the change.
  for (int i = 0; i < channels_; ++i)
    change_.v[i] = relative_ ? end_.v[i] : end_.v[i] - start_.v[i];
  // From 350 to 10 degrees the difference of -340 becomes 20, the short way round.
  if (isRotation_ && !relative_ && rotateMode_ == RotateMode::Shortest)
    change_.v[0] = WrapDegrees(end_.v[0] - start_.v[0]);
  if (isShake_) {
    Random& rng = Random::Shared();
    // Vibrato counts points per second: 10 over 0.5 s gives 5. The path holds one entry more, and
    // its first and last stay zero so the shake begins and ends at the start value. Two is the
    // least that leaves a point to swing to.
    const int points = std::max(2, static_cast<int>(std::lround(shakeVibrato_ * ToSeconds(duration_))));
    shakePath_.assign(points + 1, TweenValue{});
    float angle = rng.Range(0.f, 360.f);
    for (int i = 1; i < points; ++i) {
      // With 5 points the strengths run 1, 0.75, 0.5 and 0.25 of the full one.
      const float fade = shakeFadeOut_ ? 1.f - float(i - 1) / float(points - 1) : 1.f;
      const float strength = shakeStrength_ * fade;
      const float r = angle * 0.017453292f;
      float x = std::cos(r) * strength, y = std::sin(r) * strength;
      if (shakeSnapping_) x = std::round(x), y = std::round(y);
      shakePath_[i].v = {x, y, 0, 0};
      // Swing back across, give or take the randomness.
      angle += 180.f + rng.Range(-shakeRandomness_ / 2, shakeRandomness_ / 2);
    }
  }
}

TweenValue Tweener::ValueAt(float eased, int loopIndex) const {
  TweenValue out;
  const float base = loopType_ == LoopType::Incremental ? float(loopIndex) : 0.f;
  for (int i = 0; i < channels_; ++i) out.v[i] = start_.v[i] + change_.v[i] * (base + eased);
  return out;
}

TweenValue Tweener::ShakeAt(float linear) const {
  const float segments = float(shakePath_.size() - 1);
  const float at = std::clamp(linear, 0.f, 1.f) * segments;
  // Capped so that k + 1 still exists when linear is 1. With 6 entries, linear 0.5 falls at 2.5:
  // halfway between entries 2 and 3.
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(at), shakePath_.size() - 2);
  const float f = at - float(k);
  TweenValue out = start_;
  // Just x and y shake; the other channels keep their start value.
  for (int i = 0; i < 2; ++i) out.v[i] += Lerp(shakePath_[k].v[i], shakePath_[k + 1].v[i], f);
  return out;
}

void Tweener::RenderLoop(Micros local, int loopIndex) {
  if (!captured_) Capture();
  // A tween without length goes straight to its end.
  float linear = duration_ > 0 ? float(double(local) / double(duration_)) : 1.f;
  // Turned round before easing, so an odd loop retraces the same curve backwards.
  if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) linear = 1 - linear;
  const float eased = ease_ == Ease::Linear ? linear : Evaluate(ease_, linear);
  if (floatSetter_ && !isShake_) {
    // Straight to the float, the formula of ValueAt for one channel: building a
    // four-channel value and reading it back costs a third of a plain tween
    // (BM_PlainFloatTweens_Ratio 0.67 with this path, 0.96 without).
    const float base = loopType_ == LoopType::Incremental ? float(loopIndex) : 0.f;
    floatSetter_(start_.v[0] + change_.v[0] * (base + eased));
    return;
  }
  // A shake takes the linear progress: its easing is not applied.
  const TweenValue value = isShake_ ? ShakeAt(linear) : ValueAt(eased, loopIndex);
  if (floatSetter_)
    floatSetter_(value.v[0]);
  else if (setter_)
    setter_(value);
}

// --- Sequence --------------------------------------------------------------

void Sequence::Clear() {
  TweenBase::Clear();
  steps_.clear();
  duration_ = lastStart_ = 0;
  sorted_ = true;
}

void Sequence::Add(Step step) {
  step.order = static_cast<std::uint32_t>(steps_.size());
  // Comparing with the last step is enough: while the list is sorted, that one has the latest
  // start.
  if (!steps_.empty() && steps_.back().start > step.start) sorted_ = false;
  steps_.push_back(std::move(step));
}

void Sequence::SortSteps() {
  if (sorted_) return;
  // Stable, so steps with the same start run in the order they were added.
  std::stable_sort(steps_.begin(), steps_.end(),
                   [](const Step& a, const Step& b) { return a.start < b.start; });
  sorted_ = true;
}

// Plays the timeline up to `local`. Steps that are done are skipped, so a callback runs once per
// loop, and a frame that jumps over several steps still runs each in order of start.
void Sequence::RenderLoop(Micros local, int) {
  SortSteps();
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    Step& s = steps_[i];
    // The steps are sorted, so the ones after this have not started either.
    if (s.start > local) break;
    if (s.done) continue;
    if (!s.tween) {
      s.done = true;
      if (s.callback) s.callback();
      // The callback may have killed this sequence; the remaining steps must not run then.
      if (killed_) return;
      continue;
    }
    TweenBase& t = *s.tween;
    if (t.killed_ || t.TargetGone()) {
      // A child that was killed or lost its target counts as done, without its completion
      // callback.
      t.killed_ = s.done = true;
      continue;
    }
    const Micros total = t.TotalDuration();
    // The child's own time, held at its end: start 100, length 100 and local 250 give 100, which
    // completes it.
    const Micros at = std::min(local - s.start, total);
    t.Render(at);
    if (t.onUpdate_) t.onUpdate_();
    if (at >= total) {
      s.done = true;
      if (t.onComplete_) t.onComplete_();
    }
    if (killed_) return;
  }
}

void Sequence::Rewind() {
  // Backwards, so the earliest step writes last. After moves from 0 to 10 and from 10 to 20 on one
  // node, the second puts it at 10 and then the first at 0.
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
    if (it->tween && it->done && !it->tween->killed_) {
      // Reset first, so that time 0 is rendered as the first loop. The captured start is kept, and
      // each replay begins from the same values.
      it->tween->renderedLoop_ = 0;
      it->tween->Render(0);
    }
    it->done = false;
  }
}

// --- TweenRef --------------------------------------------------------------

namespace {
TweenManager*& LiveManager() {
  static TweenManager* live = nullptr;
  return live;
}
}  // namespace

TweenBase* TweenRef::Get() const {
  // Compared before the manager is touched, so a ref that outlives its manager gives null instead
  // of reading freed memory. The setters below do nothing on such a ref and still chain.
  if (!manager_ || manager_ != LiveManager()) return nullptr;
  return manager_->Resolve(slot_, generation_);
}

TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto* t = Get()) t->ease_ = ease;
  return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (auto* t = Get()) {
    // Any negative count means endless, and 0 becomes 1.
    t->loops_ = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType_ = type;
  }
  return *this;
}

TweenRef& TweenRef::SetId(TweenTag tag) {
  if (auto* t = Get()) {
    t->tag_ = tag;
    // Kill looks here first and gives up when the tag is absent, so a new tag must be entered at
    // once.
    manager_->tags_.insert(tag);
  }
  return *this;
}

TweenRef& TweenRef::SetUpdate(bool unscaled) {
  if (auto* t = Get()) t->unscaled_ = unscaled;
  return *this;
}

TweenRef& TweenRef::SetRelative(bool relative) {
  // Takes effect only before the first render, when Capture reads it. Sequences ignore it.
  if (auto* t = Get(); t && !t->isSequence_) static_cast<Tweener*>(t)->relative_ = relative;
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> action) {
  if (auto* t = Get()) t->onComplete_ = std::move(action);
  return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> action) {
  if (auto* t = Get()) t->onUpdate_ = std::move(action);
  return *this;
}

void TweenRef::Kill(bool complete) {
  auto* t = Get();
  // A child belongs to its timeline and cannot be killed alone.
  if (!t || t->inSequence_) return;
  manager_->Finish(*t, complete);
  // During Update the list must keep its places; Update compacts when its walk ends.
  if (!manager_->walking_) manager_->Compact();
}

double TweenRef::Elapsed() const {
  auto* t = Get();
  // Counts over all loops. A tween inside a sequence reports 0, as the sequence renders it without
  // advancing this.
  return t ? ToSeconds(t->elapsed_) : 0;
}

double TweenRef::Duration() const {
  auto* t = Get();
  // The length of one loop, not of all of them.
  return t ? ToSeconds(t->LoopDuration()) : 0;
}

// --- SequenceRef -----------------------------------------------------------

Sequence* SequenceRef::GetSequence() const {
  auto* t = Get();
  return t && t->isSequence_ ? static_cast<Sequence*>(t) : nullptr;
}

void SequenceRef::AddStep(Micros start, TweenRef tween, bool isJoin) {
  Sequence* seq = GetSequence();
  TweenBase* t = tween.Get();
  // Refuses a dead ref, the sequence itself, a tween that already has a parent and one that has
  // started to run.
  if (!seq || !t || t == seq || t->inSequence_ || t->elapsed_ > 0) return;
  if (t->loops_ < 0) t->loops_ = 1;  // a timeline needs an end
  t->inSequence_ = true;
  // The child leaves the active list at the next Compact; from now on the sequence drives it.
  manager_->needsCompact_ = true;
  // Join leaves this alone, so several joins in a row line up with the same tween.
  if (!isJoin) seq->lastStart_ = start;
  seq->Add({start, t, nullptr, false, 0});
  // The child's total is read now, so its loops must be set before it is added.
  seq->duration_ = std::max(seq->duration_, start + t->TotalDuration());
}

// Appending 1 s and 2 s and then joining 3 s gives starts 0, 1 and 1, and a length of 4 s.
SequenceRef& SequenceRef::Append(TweenRef tween) {
  if (Sequence* s = GetSequence()) AddStep(s->duration_, tween, false);
  return *this;
}

SequenceRef& SequenceRef::Join(TweenRef tween) {
  if (Sequence* s = GetSequence()) AddStep(s->lastStart_, tween, true);
  return *this;
}

SequenceRef& SequenceRef::Insert(double atSeconds, TweenRef tween) {
  AddStep(ToMicros(atSeconds), tween, false);
  return *this;
}

SequenceRef& SequenceRef::AppendInterval(double seconds) {
  // Moves only the end: a Join after an interval still starts with the last tween added.
  if (Sequence* s = GetSequence()) s->duration_ += std::max<Micros>(0, ToMicros(seconds));
  return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> action) {
  if (Sequence* s = GetSequence()) s->Add({s->duration_, nullptr, std::move(action), false, 0});
  return *this;
}

SequenceRef& SequenceRef::InsertCallback(double atSeconds, std::function<void()> action) {
  if (Sequence* s = GetSequence()) {
    const Micros at = std::max<Micros>(0, ToMicros(atSeconds));
    s->Add({at, nullptr, std::move(action), false, 0});
    // Lengthened when needed, so that playback reaches the callback.
    s->duration_ = std::max(s->duration_, at);
  }
  return *this;
}

// --- TweenManager ----------------------------------------------------------

TweenManager::TweenManager() { LiveManager() = this; }

TweenManager* TweenManager::Live() { return LiveManager(); }

TweenManager::~TweenManager() {
  // A newer manager may have taken the place; it must stay registered.
  if (LiveManager() == this) LiveManager() = nullptr;
}

// Grows the pool to at least these sizes and never shrinks it. Tweens are allocated one by one, so
// their addresses hold while the pool grows; the active list and sequence steps point straight at
// them.
void TweenManager::Reserve(std::size_t tweeners, std::size_t sequences) {
  auto grow = [this](std::vector<std::uint32_t>& free, std::size_t want, bool seq) {
    const std::size_t have = Capacity(seq);
    for (std::size_t i = have; i < want; ++i) {
      const auto slot = static_cast<std::uint32_t>(all_.size());
      if (seq)
        all_.push_back(std::make_unique<Sequence>());
      else
        all_.push_back(std::make_unique<Tweener>());
      all_.back()->slot_ = slot;
      free.push_back(slot);
    }
  };
  grow(freeTweeners_, tweeners, false);
  grow(freeSequences_, sequences, true);
  active_.reserve(tweeners + sequences);
}

std::size_t TweenManager::Capacity(bool sequences) const {
  return static_cast<std::size_t>(std::count_if(all_.begin(), all_.end(), [sequences](const auto& t) {
    return t->isSequence_ == sequences;
  }));
}

TweenBase* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= all_.size()) return nullptr;
  TweenBase* t = all_[slot].get();
  // The generation differs once the slot's tween was finished, even if the slot runs a new one.
  return t->generation_ == generation && t->active_ && !t->killed_ ? t : nullptr;
}

void TweenManager::Activate(TweenBase& t) {
  t.active_ = true;
  // Update skips tweens made in its own frame, so a tween's first advance comes in a later frame.
  t.createdFrame_ = frame_;
  active_.push_back(&t);
}

Tweener& TweenManager::NewTweener(double seconds) {
  if (freeTweeners_.empty()) Reserve(Capacity(false) + 1, 0);
  auto& t = static_cast<Tweener&>(*all_[freeTweeners_.back()]);
  freeTweeners_.pop_back();
  t.duration_ = std::max<Micros>(0, ToMicros(seconds));
  Activate(t);
  return t;
}

TweenRef TweenManager::To(Tweener::Getter getter, Tweener::Setter setter, TweenValue end, int channels,
                          double seconds, ObjectId target) {
  Tweener& t = NewTweener(seconds);
  t.getter_ = std::move(getter);
  t.setter_ = std::move(setter);
  t.end_ = end;
  t.channels_ = std::clamp(channels, 1, 4);
  t.hasTarget_ = bool(target);
  t.target_ = target;
  return TweenRef(this, t);
}

TweenRef TweenManager::ToFloat(Tweener::Getter getter, Tweener::FloatSetter setter, float end, double seconds,
                               ObjectId target) {
  TweenRef ref = To(std::move(getter), nullptr, TweenValue{{end}}, 1, seconds, target);
  // The ref resolves only on the live manager, so new tweens must be made there.
  static_cast<Tweener&>(*ref.Get()).floatSetter_ = std::move(setter);
  return ref;
}

TweenRef TweenManager::Rotate(Tweener::Getter getter, Tweener::Setter setter, float end, double seconds,
                              RotateMode mode, ObjectId target) {
  TweenRef ref = To(std::move(getter), std::move(setter), TweenValue{{end}}, 1, seconds, target);
  auto& t = static_cast<Tweener&>(*ref.Get());
  t.isRotation_ = true;
  t.rotateMode_ = mode;
  return ref;
}

TweenRef TweenManager::Shake(Tweener::Getter getter, Tweener::Setter setter, double seconds, float strength,
                             int vibrato, float randomness, bool snapping, bool fadeOut, ObjectId target) {
  // Three channels, so z is written back at its start value along with the shaken x and y.
  TweenRef ref = To(std::move(getter), std::move(setter), {}, 3, seconds, target);
  auto& t = static_cast<Tweener&>(*ref.Get());
  t.isShake_ = true;
  t.shakeStrength_ = strength;
  t.shakeVibrato_ = std::max(1, vibrato);
  t.shakeRandomness_ = std::clamp(randomness, 0.f, 180.f);
  t.shakeSnapping_ = snapping;
  t.shakeFadeOut_ = fadeOut;
  return ref;
}

SequenceRef TweenManager::NewSequence() {
  if (freeSequences_.empty()) Reserve(0, Capacity(true) + 1);
  auto& s = static_cast<Sequence&>(*all_[freeSequences_.back()]);
  freeSequences_.pop_back();
  Activate(s);
  return SequenceRef(this, s);
}

void TweenManager::Update(const FrameTime& time) {
  frame_ = time.frame;
  walking_ = true;
  // Fixed before the walk: tweens that callbacks add are left for a later frame. The walk goes by
  // index because adding may move the list's storage.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenBase& t = *active_[i];
    if (t.killed_ || t.inSequence_ || !t.active_ || t.createdFrame_ >= time.frame) continue;
    if (t.isSequence_)
      Advance(static_cast<Sequence&>(t), time);
    else
      Advance(static_cast<Tweener&>(t), time);
  }
  walking_ = false;
  Compact();
}

template <class T>
void TweenManager::Advance(T& t, const FrameTime& time) {
  // The target died: the tween ends without touching it and without its completion callback.
  if (t.T::TargetGone()) {
    Finish(t, false);
    return;
  }
  t.elapsed_ += t.unscaled_ ? time.unscaledDelta : time.delta;
  const Micros total = TweenBase::TotalOf(t);
  const Micros at = std::min(t.elapsed_, total);
  TweenBase::RenderAs(t, at);
  // The setter or a child's callback may have killed the tween during the render.
  if (t.killed_) return;
  if (t.onUpdate_) t.onUpdate_();
  // The end is already on show here, so Finish does not render it again.
  if (!t.killed_ && at >= total) Finish(t, true);
}

// Ends a top-level tween. Completing renders its end and runs its callback;
// a tween that loops forever has no end and just stops.
void TweenManager::Finish(TweenBase& t, bool complete) {
  if (t.killed_) return;
  complete = complete && t.loops_ >= 0;
  // Only a tween completed early still has to jump to its end.
  if (complete && t.elapsed_ < t.TotalDuration()) {
    t.elapsed_ = t.TotalDuration();
    t.Render(t.elapsed_);
    if (t.killed_) return;
  }
  // Marked dead before the callback runs, so a kill from inside the callback does not finish it
  // twice.
  t.killed_ = true;
  ++t.generation_;
  needsCompact_ = true;
  if (complete && t.onComplete_) {
    // Moved out first: the callback may lead to a Compact that recycles this tween and clears its
    // functions.
    auto done = std::move(t.onComplete_);
    done();
  }
}

int TweenManager::Kill(TweenTag tag, bool complete) {
  // Most kills find nothing (a tile spawned from the pool clears its tweens): no walk then.
  if (!tags_.count(tag)) return 0;
  int killed = 0;
  // The size is read anew each time, so a tween of this tag started by a completion callback is
  // killed too.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    TweenBase& t = *active_[i];
    if (t.killed_ || t.inSequence_ || !t.active_ || t.tag_ != tag) continue;
    Finish(t, complete);
    ++killed;
  }
  if (!walking_) Compact();
  return killed;
}

void TweenManager::KillAll() {
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (!active_[i]->inSequence_) Finish(*active_[i], false);
  if (!walking_) Compact();
}

std::size_t TweenManager::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const TweenBase* t) {
    return t->active_ && !t->killed_ && !t->inSequence_;
  }));
}

void TweenManager::Schedule(const FrameTime& time, FrameSchedule& schedule) const {
  // One tween that can move is enough to want the next frame. While time is stopped, only unscaled
  // ones can.
  for (const TweenBase* t : active_)
    if (t->active_ && !t->killed_ && !t->inSequence_ && (t->unscaled_ || time.timeScale > 0)) return schedule.Now();
}

void TweenManager::Recycle(TweenBase& t) {
  // Children go back to the pool with their sequence, and before Clear empties the list of steps
  // that leads to them.
  if (t.isSequence_)
    for (auto& step : static_cast<Sequence&>(t).steps_)
      if (step.tween) Recycle(*step.tween);
  // Finish has already raised it for the tweens it ended; a child that simply played to its end
  // gets it here.
  if (!t.killed_) ++t.generation_;
  t.Clear();
  t.active_ = false;
  (t.isSequence_ ? freeSequences_ : freeTweeners_).push_back(t.slot_);
}

void TweenManager::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::vector<TweenBase*> dead;
  // Dead children are left out: their sequence recycles them, and listing them here would free a
  // slot twice.
  for (TweenBase* t : active_)
    if (t->killed_ && !t->inSequence_ && t->active_) dead.push_back(t);
  std::erase_if(active_, [](const TweenBase* t) { return t->killed_ || t->inSequence_ || !t->active_; });
  for (TweenBase* t : dead) Recycle(*t);
  // Rebuilt from what still runs, so tags no tween carries any more let Kill return early again.
  tags_.clear();
  for (const TweenBase* t : active_)
    if (t->tag_) tags_.insert(t->tag_);
}

}  // namespace engine
