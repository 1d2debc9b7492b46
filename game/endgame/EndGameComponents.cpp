/*
 * Registers the end-of-game dialogs, the gift item and the star effect under the names that
 * layouts use. The plain dialogs go through RegisterDialog, while types with sprite fields
 * register a reader by hand. Such a reader takes the sprite names from the layout and returns a
 * factory that adds the component to a node and fills in its sprites.
 */
#include "game/endgame/EndGameComponents.h"

#include "engine/layout/Layout.h"
#include "game/endgame/EffectStar.h"
#include "game/endgame/GameOverDlg.h"
#include "game/endgame/GameVictoryDlg.h"
#include "game/endgame/GiftDlg.h"
#include "game/endgame/PauseDlg.h"
#include "game/endgame/TreasureDlg.h"
#include "framework/components/FrameworkComponents.h"

namespace orv {

void RegisterEndGameComponents() {
  RegisterDialog<PauseDlg>("PauseDlg");
  RegisterDialog<GameOverDlg>("GameOverDlg");
  RegisterDialog<GameVictoryDlg>("GameVictoryDlg");
  RegisterDialog<TreasureDlg>("TreasureDlg");
  engine::ComponentTypes::Register("GiftDlg", [](engine::FieldReader& f) -> engine::ComponentFactory {
    // The names are copied into the factory because the reader is only borrowed by reference; the
    // sprites are looked up later, as that needs the node.
    const std::string open = f.SpriteName("spChestY"), closed = f.SpriteName("spChestN");
    return {[=](engine::Node& n) {
              auto& d = n.AddComponent<GiftDlg>();
              d.spChestY = engine::LookUpSprite(n, open);
              d.spChestN = engine::LookUpSprite(n, closed);
            }, nullptr};
  });
  engine::ComponentTypes::Register("GiftItem", [](engine::FieldReader&) -> engine::ComponentFactory {
    return {[](engine::Node& n) { n.AddComponent<GiftItem>(); }, nullptr};
  });
  engine::ComponentTypes::Register("EffectStar", [](engine::FieldReader& f) -> engine::ComponentFactory {
    const std::string on = f.SpriteName("starOn"), off = f.SpriteName("starOff");
    return {[=](engine::Node& n) {
              auto& s = n.AddComponent<EffectStar>();
              s.starOn = engine::LookUpSprite(n, on), s.starOff = engine::LookUpSprite(n, off);
            }, nullptr};
  });
}

}  // namespace orv
