#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glyphbake {

// Every character the game can put on screen, each with the first place it
// was seen ("term \"Play\" in French"), so that a character the font lacks
// can be traced to the text that needs it.
class CharacterSet {
 public:
  void AddText(std::string_view utf8, const std::string& where);
  // Term tables (`language`, `terms`), every "text" of the layouts, the
  // language list's own names. Each returns the files it could not read.
  std::vector<std::string> AddTermTables(const std::filesystem::path& folder);
  std::vector<std::string> AddLayouts(const std::filesystem::path& folder);
  std::vector<std::string> AddLanguageList(const std::filesystem::path& file);

  const std::map<char32_t, std::string>& Characters() const { return seen_; }
  // One line for each character `has` refuses, naming where it is used.
  std::vector<std::string> Missing(const std::function<bool(char32_t)>& has) const;

 private:
  std::map<char32_t, std::string> seen_;
};

}  // namespace glyphbake
