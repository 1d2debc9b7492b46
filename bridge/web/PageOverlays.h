#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/desktop/CorvexPlatDesktop.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace orv {

// What a browser page draws over the game's canvas for the native layer,
// and what the player did there. The page only draws and reports; when a
// video ends, a toast goes or the Back leaves is decided by PageOverlays.
class BridgePage {
 public:
  virtual ~BridgePage() = default;

  virtual void ShowVideo(const std::string& caption, const std::string& skip) = 0;
  // played: the share of the video behind, 0 to 1.
  virtual void SetVideo(const std::string& countdown, double played) = 0;
  virtual void HideVideo() = 0;
  // The player asked to skip the video (its button, Escape) since the last call.
  virtual bool TakeSkip() = 0;

  // Fades in, replacing any toast showing.
  virtual void ShowToast(const std::string& msg) = 0;
  virtual void FadeToast() = 0;

  // The browser's Back was pressed since the last call; the page keeps
  // itself in the history so that a Back reaches the game.
  virtual bool TakeHistoryBack() = 0;
  // Goes on back to the page the player came from, if any.
  virtual void LeavePage() = 0;
};

// The native layer's overlays on a page, on the game's play time. The
// browser's Back is the game's back key, except that it skips a video
// showing; where the game answers a Back by exiting (nothing open), the page
// is left, as a phone leaves the app. A page left on Escape would surprise a
// player: that exit is only logged, and the game plays on.
class PageOverlays final : public engine::Component {
 public:
  static constexpr double kFadeSeconds = NativeToast::kFadeSeconds;

  std::shared_ptr<BridgePage> page;

  void PlayVideo(std::function<void(bool watched)> onEnd);
  void Toast(const std::string& msg, double seconds);
  void Exit();

 protected:
  void Update() override;

 private:
  void EndVideo(bool watched);

  std::function<void(bool)> onEnd_;
  bool playing_ = false;
  engine::Micros played_ = 0;
  std::optional<engine::Micros> toastLeft_;  // until it starts fading
  std::optional<std::uint64_t> historyBackFrame_;  // the frame the game sees it in
};

// The stand-in's screen on a page: the overlays live on a node of their own.
std::unique_ptr<StandInScreen> MakePageScreen(engine::Scene& scene, std::shared_ptr<BridgePage> page);

}  // namespace orv
