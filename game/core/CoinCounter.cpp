#include "game/core/CoinCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "game/core/OrvInfo.h"

namespace orv {

CoinCounter& CoinCounter::On(engine::Label& label) {
  engine::Node& node = label.GetNode();
  if (CoinCounter* c = node.GetComponent<CoinCounter>()) return *c;
  CoinCounter& c = node.AddComponent<CoinCounter>();
  c.Services().Get<OrvInfo>().stockChanged.Connect(c, [&c] { c.Show(); });
  c.Show();
  return c;
}

void CoinCounter::Sync() {
  incoming_ = 0;
  Show();
}

void CoinCounter::Expect(engine::Label& label, int coins) {
  if (CoinCounter* c = label.GetComponent<CoinCounter>()) {
    c->incoming_ += std::max(0, coins);
    c->Show();
  }
}

void CoinCounter::Land(engine::Label& label) {
  if (CoinCounter* c = label.GetComponent<CoinCounter>()) c->incoming_ = 0;
}

void CoinCounter::Show() {
  if (auto* label = GetComponent<engine::Label>())
    label->SetText(std::to_string(std::max(0, Services().Get<OrvInfo>().coin - incoming_)));
}

}  // namespace orv
