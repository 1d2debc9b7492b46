#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameSchedule.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// A tween's id: any number, usually the identity of the node it animates.
using TweenTag = std::uint64_t;
inline TweenTag TagOf(const Object& object) { return object.Id().Packed(); }

enum class LoopType { Restart, Yoyo, Incremental };

// Up to four animated channels (a float, a position, a colour).
struct TweenValue {
  std::array<float, 4> v{};
};

// How an absolute rotation travels from the current angle to the target.
enum class RotateMode {
  Shortest,    // the short way round, at most 180 degrees
  FullTravel,  // the whole difference, even beyond 360 degrees
};

// What tweens and sequences share. Time is split from interpolation: the
// manager accumulates time, Render(t) is a pure function of t.
class TweenBase {
 public:
  virtual ~TweenBase() = default;
  bool IsSequence() const { return isSequence_; }

 protected:
  explicit TweenBase(bool isSequence) : isSequence_(isSequence) {}

  // One loop's length.
  virtual Micros LoopDuration() const = 0;
  // Shows the state at `local` microseconds into the current loop.
  virtual void RenderLoop(Micros local, int loopIndex) = 0;
  // Rewinds to the start of a loop (sequences replay their steps).
  virtual void Rewind() {}
  virtual void Clear();
  // The animated object is gone: end without a word.
  virtual bool TargetGone() const { return false; }

  Micros TotalDuration() const;
  // Renders the state at `total` microseconds from the start, loops included.
  void Render(Micros total);
  // The same, knowing the kind: thousands of these run every frame.
  template <class T>
  static Micros TotalOf(const T& t);
  template <class T>
  static void RenderAs(T& t, Micros total);

  friend class TweenManager;
  friend class TweenRef;
  friend class SequenceRef;
  friend class Sequence;

  bool isSequence_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 1;
  bool active_ = false;
  bool inSequence_ = false;
  bool killed_ = false;
  bool finished_ = false;
  bool unscaled_ = false;
  std::uint64_t createdFrame_ = 0;
  TweenTag tag_ = 0;
  int loops_ = 1;  // -1 = forever
  LoopType loopType_ = LoopType::Restart;
  int renderedLoop_ = 0;
  Ease ease_ = kDefaultEase;
  Micros elapsed_ = 0;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

// Animates channel values between a start read when it first plays and an end.
class Tweener final : public TweenBase {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;
  using FloatSetter = std::function<void(float)>;
  Tweener() : TweenBase(false) {}

 private:
  friend class TweenBase;
  friend class TweenManager;
  friend class TweenRef;

  Micros LoopDuration() const override { return duration_; }
  void RenderLoop(Micros local, int loopIndex) override;
  void Clear() override;
  bool TargetGone() const override { return hasTarget_ && !ObjectRegistry::Resolve(target_); }
  void Capture();
  TweenValue ValueAt(float eased, int loopIndex) const;
  TweenValue ShakeAt(float linear) const;

  Micros duration_ = 0;
  int channels_ = 1;
  Getter getter_;
  Setter setter_;
  FloatSetter floatSetter_;  // instead of setter_ for a single float: one call less each frame
  TweenValue start_, end_, change_;
  bool relative_ = false;
  bool isRotation_ = false;
  RotateMode rotateMode_ = RotateMode::Shortest;
  bool captured_ = false;
  bool hasTarget_ = false;
  ObjectId target_;
  // Shake: offsets the start by a path of random points back to zero.
  bool isShake_ = false;
  float shakeStrength_ = 0, shakeRandomness_ = 90;
  int shakeVibrato_ = 10;
  bool shakeSnapping_ = false, shakeFadeOut_ = true;
  std::vector<TweenValue> shakePath_;
};

// A timeline of tweens, waits and callbacks.
class Sequence final : public TweenBase {
 public:
  Sequence() : TweenBase(true) {}

 private:
  bool TargetGone() const override { return false; }
  friend class TweenBase;
  friend class TweenManager;
  friend class SequenceRef;

  struct Step {
    Micros start = 0;
    TweenBase* tween = nullptr;  // owned by the manager's pool
    std::function<void()> callback;
    bool done = false;
    std::uint32_t order = 0;
  };
  Micros LoopDuration() const override { return duration_; }
  void RenderLoop(Micros local, int loopIndex) override;
  void Rewind() override;
  void Clear() override;
  void Add(Step step);
  void SortSteps();

  std::vector<Step> steps_;
  Micros duration_ = 0;
  Micros lastStart_ = 0;
  bool sorted_ = true;
};

// A weak reference to a running tween, for setting it up and stopping it.
// Every call on a finished or recycled tween does nothing.
class TweenRef {
 public:
  TweenRef() = default;
  bool IsActive() const { return Get() != nullptr; }
  TweenRef& SetEase(Ease ease);
  // loops: -1 = forever.
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& SetId(TweenTag tag);
  // True: runs in unscaled time.
  TweenRef& SetUpdate(bool unscaled);
  // End (or rotation, shake: amount) counts from the start value.
  TweenRef& SetRelative(bool relative = true);
  TweenRef& OnComplete(std::function<void()> action);
  TweenRef& OnUpdate(std::function<void()> action);
  void Kill(bool complete = false);
  double Elapsed() const;
  double Duration() const;

 protected:
  friend class TweenManager;
  friend class SequenceRef;
  TweenRef(TweenManager* manager, TweenBase& tween)
      : manager_(manager), slot_(tween.slot_), generation_(tween.generation_) {}
  TweenBase* Get() const;

  TweenManager* manager_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

class SequenceRef : public TweenRef {
 public:
  SequenceRef() = default;
  SequenceRef& Append(TweenRef tween);
  SequenceRef& Join(TweenRef tween);
  SequenceRef& Insert(double atSeconds, TweenRef tween);
  SequenceRef& AppendInterval(double seconds);
  SequenceRef& AppendCallback(std::function<void()> action);
  SequenceRef& InsertCallback(double atSeconds, std::function<void()> action);

 private:
  friend class TweenManager;
  SequenceRef(TweenManager* manager, Sequence& seq) : TweenRef(manager, seq) {}
  Sequence* GetSequence() const;
  void AddStep(Micros start, TweenRef tween, bool isJoin);
};

// Owns every tween, pooled. Steps the top-level ones each frame; a tween
// made during frame N first moves in frame N + 1, with that frame's full step.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  // The latest live manager, or null.
  static TweenManager* Live();

  // Pre-allocates room so that play never grows the pools.
  void Reserve(std::size_t tweeners, std::size_t sequences);
  std::size_t Capacity(bool sequences) const;

  TweenRef To(Tweener::Getter getter, Tweener::Setter setter, TweenValue end, int channels,
              double seconds, ObjectId target = {});
  TweenRef ToFloat(Tweener::Getter getter, Tweener::FloatSetter setter, float end, double seconds,
                   ObjectId target = {});
  TweenRef Shake(Tweener::Getter getter, Tweener::Setter setter, double seconds, float strength,
                 int vibrato, float randomness, bool snapping, bool fadeOut, ObjectId target);
  TweenRef Rotate(Tweener::Getter getter, Tweener::Setter setter, float end, double seconds,
                  RotateMode mode, ObjectId target);
  SequenceRef NewSequence();

  // Tweens made from here on belong to this frame and wait for the next.
  void BeginFrame(std::uint64_t frame) { frame_ = frame; }
  void Update(const FrameTime& time);
  // Kills the top-level tweens with this id; returns how many.
  int Kill(TweenTag tag, bool complete = false);
  void KillAll();
  std::size_t ActiveCount() const;
  // Asks for the next frame at once while a tween moves (a scaled one only while time runs).
  void Schedule(const FrameTime& time, FrameSchedule& schedule) const;

 private:
  friend class TweenRef;
  friend class SequenceRef;

  TweenBase* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  Tweener& NewTweener(double seconds);
  void Activate(TweenBase& t);
  // One frame of a top-level tween.
  template <class T>
  void Advance(T& t, const FrameTime& time);
  void Finish(TweenBase& t, bool complete);
  void Recycle(TweenBase& t);
  void Compact();

  std::vector<std::unique_ptr<TweenBase>> all_;
  std::vector<std::uint32_t> freeTweeners_, freeSequences_;
  std::vector<TweenBase*> active_;
  std::uint64_t frame_ = 0;
  bool walking_ = false;
  bool needsCompact_ = false;
  // Every tag a live top-level tween may have (and some that went): Kill skips the rest.
  std::unordered_set<TweenTag> tags_;
};

}  // namespace engine
