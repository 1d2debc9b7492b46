#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "framework/app/MonoSingleton.h"

namespace orv {

// One offered language: its table's name and how it calls itself.
struct LangData {
  LangData(std::string lang, std::string text) : lang(std::move(lang)), text(std::move(text)) {}
  std::string lang;
  std::string text;
};

// The game's side of its languages: the list the player chooses from, the
// language a run starts in, and the name of the current one.
class MonoLocalize : public MonoSingleton<MonoLocalize> {
 public:
  // How the current language calls itself; "Language" until the list is read.
  static inline std::string currentLang = "Language";
  // The desktop's locale ("de_DE.UTF-8"), set before the scene starts; empty: none known.
  static inline std::string systemLocale;

  const engine::NodeTemplate* layLang = nullptr;
  std::function<void()> onSelect;
  std::string langJson;
  std::vector<LangData> data;

  // Only an offered, enabled language becomes current; a region suffix is ignored.
  static void SetLanguage(const std::string& langName);
  // The player's pick, kept for the next runs.
  static void RememberLanguage(const std::string& langName);
  // The language a run starts in: the player's pick, else the system's, else English.
  static std::string StartLanguage(const std::string& saved, const std::string& locale);
  void OnLangClose();
  // The start does both, once: the run's first language, then `data` from `langJson`.
  static void ApplyStartLanguage();
  void ReadList();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace orv
