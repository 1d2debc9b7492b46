#include "game/screens/EndGameComponents.h"

#include "engine/layout/Layout.h"
#include "game/screens/EffectStar.h"
#include "game/screens/GameOverDlg.h"
#include "game/screens/GameVictoryDlg.h"
#include "game/screens/PauseDlg.h"
#include "framework/ui/FrameworkComponents.h"

namespace orv {

void RegisterEndGameComponents() {
  RegisterDialog<PauseDlg>("PauseDlg");
  RegisterDialog<GameOverDlg>("GameOverDlg");
  RegisterDialog<GameVictoryDlg>("GameVictoryDlg");
  engine::ComponentTypes::Register("EffectStar", [](engine::FieldReader& f) -> engine::ComponentFactory {
    const std::string on = f.SpriteName("starOn"), off = f.SpriteName("starOff");
    return {[=](engine::Node& n) {
              auto& s = n.AddComponent<EffectStar>();
              s.starOn = engine::LookUpSprite(n, on), s.starOff = engine::LookUpSprite(n, off);
            }, nullptr};
  });
}

}  // namespace orv
