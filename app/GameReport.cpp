/*
 * Turns the running game into JSON for an outside driver, reading the board, the profile and the
 * dialog layer afresh on each call. Missing pieces give defaults such as "idle", 0, -1 or an empty
 * list, so the fields stay present.
 */
#include "app/GameReport.h"

#include "app/BoardTaps.h"
#include "app/Script.h"
#include "framework/ext/Json.h"
#include "game/core/OrvInfo.h"
#include "game/shell/OrvAct.h"

namespace orv {

namespace {
const char* StateName(const GTileGame* game) {
  if (!game) return "idle";
  switch (game->status) {
    case Status::Waiting: return "idle";
    case Status::Translation: return "starting";
    // A full tray reads as "lost" even while a revive may still be offered.
    case Status::Revive: return "lost";
    case Status::Over: return "won";
    default: return "playing";
  }
}

JsonData Dialogs() {
  JsonData names = JsonData::array();
  const OrvAct* act = OrvAct::Ins();
  const engine::Node* layer = act ? act->DlgMgr.Get() : nullptr;
  if (!layer) return names;
  // Child order is kept, and inactive dialogs are skipped.
  for (std::size_t i = 0; i < layer->ChildCount(); ++i)
    if (const engine::Node* d = layer->Child(i); d && d->ActiveInHierarchy()) names.push_back(d->Name());
  return names;
}
}  // namespace

std::string GameReport() {
  const GTileGame* game = GTileGame::Ins();
  JsonData report = JsonData::object();
  report["state"] = StateName(game);
  report["playable"] = BoardPlayable();
  report["level"] = OrvInfo::Ins().gLvl;
  report["coins"] = OrvInfo::Ins().coin;
  report["tray"] = game && game->tray ? game->tray->Size() : 0;
  report["free"] = JsonData::array();
  report["pick"] = -1;
  // This test is separate from BoardPlayable, so a driver should check "playable" before it taps a
  // listed tile.
  if (game && game->IsPlaying()) {
    for (const TileSpot& s : FreeTileSpots(*game))
      report["free"].push_back({{"order", s.order}, {"x", s.tap.x}, {"y", s.tap.y}, {"left", s.min.x},
                                {"top", s.min.y}, {"right", s.max.x}, {"bottom", s.max.y}});
    report["pick"] = BotTapFor(BotState(*game)).order;
  }
  report["dialogs"] = Dialogs();
  return JsonText(report);
}

std::string NodeReport(engine::Engine& engine, const std::string& path) {
  const engine::Node* n = engine.GetScene().Find(path);
  engine::Vec2 at;
  // A node that is missing, inactive or without a screen point gives the JSON text null.
  if (!n || !n->ActiveInHierarchy() || !NodeScreenPoint(engine, path, at)) return "null";
  return JsonText({{"x", at.x}, {"y", at.y}});
}

}  // namespace orv
