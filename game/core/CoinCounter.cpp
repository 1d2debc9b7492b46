/*
 * Keeps a label at the coin balance less the coins still on their way. Expect adds to the held
 * amount; Land clears it, counts the label up and signals the followers, whose own Land passes the
 * signal on in turn.
 */
#include "game/core/CoinCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Node.h"
#include "framework/ui/Widgets.h"
#include "game/core/OrvInfo.h"

namespace orv {

CoinCounter& CoinCounter::On(engine::Label& label) {
  engine::Node& node = label.GetNode();
  // Found again on later calls, so the stock signal is connected once.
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

void CoinCounter::Land(engine::Label& label, int from, float seconds) {
  if (CoinCounter* c = label.GetComponent<CoinCounter>()) {
    c->incoming_ = 0;
    c->landed_.Emit(from, seconds);
  }
  ExtUI::AnimScore(label, float(from), float(label.Services().Get<OrvInfo>().coin), seconds);
}

void CoinCounter::Follow(engine::Label& leader) {
  CoinCounter& lead = On(leader);
  if (!ORV_CHECK(&lead != this, "a coin counter cannot follow itself")) return;
  // Without this a counter given a new leader would count up for both.
  if (CoinCounter* old = leader_.Get()) old->landed_.Disconnect(*this);
  leader_ = engine::Handle<CoinCounter>(lead);
  incoming_ = lead.incoming_;
  Show();
  lead.landed_.Connect(*this, [this](int from, float seconds) {
    if (auto* label = GetComponent<engine::Label>()) Land(*label, from, seconds);
  });
}

void CoinCounter::Show() {
  // More can be held than the balance, for example after spending; the label then stops at 0.
  if (auto* label = GetComponent<engine::Label>())
    label->SetText(std::to_string(std::max(0, Services().Get<OrvInfo>().coin - incoming_)));
}

}  // namespace orv
