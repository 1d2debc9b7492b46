#pragma once

#include "engine/core/Component.h"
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
  // They have arrived: the count-up takes the label to the balance.
  static void Land(engine::Label& label);

 private:
  void Show();
  int incoming_ = 0;
};

}  // namespace orv
