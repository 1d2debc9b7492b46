#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Term tables per language, loaded from assets/lang/*.json:
//   { "language": "English", "enabled": true, "terms": { "ToastAdNoFill": "..." } }
// One current language; a term missing there falls back to the fallback
// language (the first one loaded unless set), then to the term's own name.
class Localization {
 public:
  static void LoadFolder(const std::filesystem::path& folder);
  static void Add(const std::string& language, std::map<std::string, std::string> terms, bool enabled = true);
  static void Clear();

  static const std::string& CurrentLanguage();
  // Only a language that is offered (see HasLanguage) becomes current.
  static void SetCurrentLanguage(const std::string& language);
  // Names compare without a region suffix ("English (Canada)" is "English");
  // disabled languages are skipped when asked.
  static bool HasLanguage(const std::string& language, bool ignoreRegion = true, bool skipDisabled = true);
  static std::vector<std::string> Languages();
  static std::string GetTerm(const std::string& term);
  // The table a missing term is read from, and the current language until
  // one is set; an unknown name is ignored.
  static void SetFallbackLanguage(const std::string& language);
  // Whether the fallback's table has the term.
  static bool HasTerm(const std::string& term);
  // Per language, the fallback's terms its table lacks, by name.
  static std::map<std::string, std::vector<std::string>> MissingTerms();
  // Changes whenever the current language or the tables change.
  static unsigned Revision();
};

// Keeps the label on its node showing a term in the current language.
class LocalizedLabel : public Component {
 public:
  std::string term, prefix, suffix;
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override;

 private:
  unsigned shown_ = ~0u;
  std::string shownTerm_;
};

}  // namespace engine
