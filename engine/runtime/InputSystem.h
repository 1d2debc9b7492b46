#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Pointer.h"

namespace engine {

// Raw input from the backend, routed once per frame: a press goes to the
// topmost UI target under it, else to the enabled 2D box collider with the
// highest sorting order; drag and release go where the press went.
class InputSystem {
 public:
  static constexpr int kMouse = -1;
  static constexpr float kDragThreshold = 10;  // pixels before a press becomes a drag

  void PointerDown(int id, Vec2 screen) { queue_.push_back({Kind::Down, id, screen}); }
  void PointerMove(int id, Vec2 screen) {
    // Moves between two frames fold into the last one.
    if (!queue_.empty() && queue_.back().kind == Kind::Move && queue_.back().id == id)
      queue_.back().position = screen;
    else
      queue_.push_back({Kind::Move, id, screen});
  }
  void PointerUp(int id, Vec2 screen) { queue_.push_back({Kind::Up, id, screen}); }
  // The mouse wheel at `screen`: `pixels` onwards (down the page), negative back.
  void Wheel(Vec2 screen, float pixels) { queue_.push_back({Kind::Wheel, kMouse, screen, pixels}); }
  // The back key acts when it is released, once per release.
  void BackKeyUp() { queue_.push_back({Kind::BackUp, 0, {}}); }

  // An overlay the host lays over the game (its video) may take the back
  // key: while `owner` lives, `take` is asked first, the latest first; a
  // release it takes is not seen by the rest of the frame.
  void AddBackTaker(NodeHandle owner, std::function<bool()> take);

  // Delivers everything queued since the last frame.
  void Dispatch(Scene& scene);
  bool BackReleasedThisFrame() const { return backReleased_; }
  // Whether the mouse rests over something a click would press (a pointer cursor shows it).
  bool MouseOverClickable() const { return overClickable_; }
  // The node a screen point would press right now (UI first, then colliders).
  Node* Pick(Scene& scene, Vec2 screen);

 private:
  enum class Kind { Down, Move, Up, BackUp, Wheel };
  struct Raw {
    Kind kind;
    int id;
    Vec2 position;
    float wheel = 0;
  };
  struct Press {
    PointerEventData data;
    NodeHandle downHandler, clickHandler, dragHandler, upHandler;
  };
  void Down(Scene& scene, const Raw& raw);
  void Move(Scene& scene, const Raw& raw);
  void Up(Scene& scene, const Raw& raw);
  void Hover(Scene& scene, Vec2 screen);
  void Scroll(Scene& scene, const Raw& raw);

  std::deque<Raw> queue_;
  std::map<int, Press> presses_;
  NodeHandle hovered_;
  bool overClickable_ = false;
  bool backReleased_ = false;
  struct BackTaker {
    NodeHandle owner;
    std::function<bool()> take;
  };
  std::vector<BackTaker> backTakers_;
  bool TakeBack();
};

}  // namespace engine
