/*
 * Compares, tile by tile, what the board model calls free with what the scene shows through the
 * cover count, the collider and the tint. CheckBoards writes each level into the shared OrvInfo,
 * deals it, lets virtual time run until the layers have landed, and hands the settled board to
 * CoverageProblems. The board is cleared before the next level is dealt.
 */
#include "app/BoardCheck.h"

#include <iostream>

#include "game/core/OrvInfo.h"

namespace orv {

std::vector<std::string> CoverageProblems(const GTileGame& game) {
  std::vector<std::string> problems;
  const BoardModel model = game.Model();
  for (const auto& h : game.tiles) {
    const OrvTile* t = h.Get();
    if (!t) continue;
    const OrvTileBox* sensor = t->box ? t->box->GetComponent<OrvTileBox>() : nullptr;
    const bool free = model.IsFree(t->order);
    const bool counted = sensor && sensor->triggerCount == 0;
    const bool tappable = t->Collider() && t->Collider()->Enabled();
    const bool white = t->render && t->render->color.r > 0.99f;
    // All four answers are held against the model's, so a single odd one out is enough to report
    // the tile.
    if (free == counted && free == tappable && free == white) continue;
    problems.push_back("tile " + std::to_string(t->order) + ": model " + (free ? "free" : "covered") +
                       ", cover count " + std::to_string(sensor ? sensor->triggerCount : -1) +
                       (tappable ? ", tappable" : ", not tappable") + (white ? ", white" : ", grey"));
  }
  return problems;
}

int CheckBoards(engine::Engine& engine, GTileGame& game, int from, int to) {
  engine::VirtualClock clock(engine);
  clock.RunFrames(1);  // the first anchoring
  int bad = 0;
  for (int level = from; level <= to; ++level) {
    OrvInfo& info = OrvInfo::Ins();
    info.gLvl = level;
    info.gIsTAdd = true;
    game.Show();
    game.GameStart();
    // The cap of 1200 frames lets a level whose layers never land end the wait and be reported
    // below, instead of hanging the run.
    for (int i = 0; i < 1200 && game.status == Status::Translation; ++i) clock.RunFrames(1);
    clock.AdvanceSeconds(OrvTileBox::kWhiteIn + 0.05);  // the last covers counted and faded
    const auto problems = CoverageProblems(game);
    if (game.status != Status::Start) std::cout << "level " << level << ": never ready to play\n";
    for (const auto& p : problems) std::cout << "level " << level << ": " << p << '\n';
    // Adds at most 1 for a level, however many of its tiles disagree.
    bad += !problems.empty() || game.status != Status::Start;
    game.ExitClear();
  }
  std::cout << "check-boards: levels " << from << " to " << to << ", " << bad << " with disagreements\n";
  return bad;
}

}  // namespace orv
