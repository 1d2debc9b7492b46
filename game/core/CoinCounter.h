#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Label.h"

namespace orv {

class OrvInfo;

// A label that shows the player's coins: it follows every change of the
// stock by itself. Coins a reward shows arriving (a flight, a count-up) are
// held back by whoever pays them until they land, so the counter never shows
// them early.
class CoinCounter : public engine::Component {
 public:
  // The label's counter, made and connected on first use.
  static CoinCounter& On(engine::Label& label);
  // Forgets coins still on their way and shows the balance.
  void Sync();
  // Coins already paid that a flight or a count-up brings into `label` later
  // (nothing when it counts no coins).
  static void Expect(engine::Label& label, int coins);
  // They have arrived: the label counts from `from` up to the balance, and so
  // does every counter following it.
  static void Land(engine::Label& label, int from, float seconds);
  // A counter standing over `leader` (a dialog's over a screen's): it takes
  // over the coins the leader still holds and counts up when they land there.
  // Coins paid later are expected by their payer in each counter.
  void Follow(engine::Label& leader);
  // Coins on their way, not shown yet.
  int Held() const { return incoming_; }

 private:
  void Show();
  engine::Signal<int, float> landed_;
  engine::Handle<CoinCounter> leader_;
  int incoming_ = 0;
};

}  // namespace orv
