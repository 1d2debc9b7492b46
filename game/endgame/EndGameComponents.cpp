#include "game/endgame/EndGameComponents.h"

#include "engine/layout/Layout.h"
#include "game/endgame/EffectStar.h"
#include "game/endgame/GameOverDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/endgame/PauseDlg.h"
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
