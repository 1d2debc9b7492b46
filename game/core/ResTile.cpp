#include "game/core/ResTile.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace orv {

const std::vector<OrvLayer>& ResTile::layers() const {
  static const std::vector<OrvLayer> none;
  return data ? data->layers : none;
}

const engine::Sprite* ResTile::GetBG(int index) const { return theme.bgs.at(std::size_t(index)); }

const std::vector<const engine::Sprite*>& ResTile::GetTile(int) const { return theme.tiles.at(0).tiles; }

GTileLevel ResTile::GetLvl(int index) const { return BuildLevel(*data, index); }

std::shared_ptr<const OrvData> ResTile::LoadLevels(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Error("level asset not found: " + file.string());
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto data = std::make_shared<OrvData>();
  std::string error;
  if (!OrvData::Parse(text.str(), *data, error)) {
    engine::Log::Error(file.string() + ": " + error);
    return nullptr;
  }
  return data;
}

}  // namespace orv
