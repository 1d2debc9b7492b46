#pragma once

#include <cstdint>
#include <string>

#include "engine/scene2d/SpriteRenderer.h"
#include "framework/activity/Activity.h"
#include "game/board/GTileGame.h"
#include "game/core/GameServices.h"

namespace orv {

class OrvAct;

// The screen the activity shows when no board is up: the home screen is one.
// The activity switches to and from it and knows nothing else of it.
class HomeScreen : public engine::Component {
 public:
  virtual void OnCreate(OrvAct& owner) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Back from a board, shown and entered.
  virtual void OnReturn() = 0;
  // A day began while the game ran.
  virtual void OnNewDay() = 0;
};

// The game's one activity: home screen and board, the switches between them,
// the back key, and the one road of every analytics event.
class OrvAct : public Activity {
 public:
  static OrvAct* Ins() { return ins_.Get(); }
  // The build's setting, read when the activity is made (tests may flip it first).
  static bool buildIsChina;
  static bool IsChina() { return isChina_; }

  static const std::uint32_t GEnter, GExit, HEnter, HExit;
  static constexpr float kHomeExit = 0.2f, kGameExit = 0.25f, kAfterStart = 1.0f;
  // How often a board waiting for its tiles looks again.
  static constexpr float kTilesWait = 0.1f;
  // Tiles that have not come by then will not come soon (offline, or broken): back home.
  static constexpr float kTilesGiveUp = 20;
  static constexpr float kMusicVolDefault = 0.3f;

  engine::Handle<HomeScreen> home;
  engine::Handle<GTileGame> game;
  engine::Handle<engine::SpriteRenderer> bg;

  void EnterGByFrom(ReadyBy from);
  void ExitHByGame();
  void ThemeSet();
  void OnBackPressed(bool sound) override;
  // A switch between home and board is under way: another one waits for it to end.
  bool InTransition() const { return switching_; }
  // A day that began while the game ran arrives here: back on the home
  // screen and back from the background.
  void DayCheck();

  // The stored volumes, heard at once (after a switch).
  static void ApplyStoredVolumes();
  // The music and sound switches (pause and settings): flip, store, apply; true when now on.
  static bool ToggleMusic();
  static bool ToggleSound();

  static void AnalogBtn(const std::string& category);
  static void AnalogGameStart(int lvl);
  static void AnalogGameOver(int lvl, bool isWin);

 protected:
  void Awake() override;
  void OnCreate() override;
  void OnAppResume() override;
  void OnAppFocus() override;

 private:
  static void CheckEnv() { isChina_ = buildIsChina; }
  void Trigger(engine::Node* node, std::uint32_t id);
  void AfterStart();
  // The board, entered once its tiles are there.
  void ShowBoard();
  // The day's free spins, once per day the game goes by.
  void DayStart();

  static inline engine::Handle<OrvAct> ins_;
  static inline bool isChina_ = false;
  bool switching_ = false;
  int tilesLooks_ = 0;  // how often this switch has looked for its tiles
  int day_ = 0;
};

}  // namespace orv
