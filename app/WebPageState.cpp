#include "app/WebPageState.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "bridge/CorvexBridge.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/localization/Localization.h"
#include "game/core/OrvInfo.h"

namespace orv {

namespace {
// clang-format off
// The page's lang and its own texts; kept for the next visit too, so that a
// tab that cannot start (another one plays) speaks the player's language.
EM_JS(void, orv_page_language, (const char* code, const char* elsewhere, const char* playHere, const char* turn), {
  const texts = {lang: UTF8ToString(code), elsewhere: UTF8ToString(elsewhere), playHere: UTF8ToString(playHere),
                 turn: UTF8ToString(turn)};
  if (Module.orvPageTexts) Module.orvPageTexts(texts);
});
// The chosen theme's picture behind the game, filling a wide window's sides.
EM_JS(void, orv_page_backdrop, (const char* image), {
  if (Module.orvBackdrop) Module.orvBackdrop(UTF8ToString(image));
});
EM_JS(int, orv_saves_failed, (), {
  return Module.orvSavesFailed ? 1 : 0;
});
// clang-format on

// The language tables by their names, as BCP 47 tags.
const char* LanguageTag(const std::string& language) {
  static const std::pair<const char*, const char*> kTags[] = {
      {"English", "en"}, {"ChineseSimplified", "zh-Hans"}, {"ChineseTraditional", "zh-Hant"},
      {"Japanese", "ja"}, {"Korean", "ko"},                 {"Spanish", "es"},
      {"Portuguese", "pt"}, {"German", "de"},               {"French", "fr"},
      {"Russian", "ru"}};
  for (const auto& [name, tag] : kTags)
    if (language == name) return tag;
  return "en";
}

class PageLanguage final : public engine::Component {
 protected:
  void Update() override {
    if (engine::Localization::Revision() == shown_) return;
    shown_ = engine::Localization::Revision();
    using engine::Localization;
    orv_page_language(LanguageTag(Localization::CurrentLanguage()), Localization::GetTerm("TabElsewhere").c_str(),
                      Localization::GetTerm("TabPlayHere").c_str(), Localization::GetTerm("TurnPhone").c_str());
  }

 private:
  unsigned shown_ = ~0u;
};

class PageBackdrop final : public engine::Component {
 protected:
  void Update() override {
    // A stored theme past the list shows the first, as the game does.
    const int bg = OrvInfo::Ins().bg, shown = bg >= 0 && bg < OrvInfo::kBackgrounds ? bg : 0;
    if (shown == shown_) return;
    shown_ = shown;
    char image[48];
    std::snprintf(image, sizeof image, "/assets/atlases/bg%02d.png", shown);
    orv_page_backdrop(image);
  }

 private:
  int shown_ = -1;
};

// Storage may fail at the start or at any later copy; the player hears of it once.
class StorageNotice final : public engine::Component {
 protected:
  void Update() override {
    if (told_ || !orv_saves_failed()) return;
    told_ = true;
    CorvexBridge::AppToast(engine::Localization::GetTerm("ToastNoSaves"), 1);
  }

 private:
  bool told_ = false;
};
}  // namespace

void AddPageState(engine::Scene& scene) {
  engine::Node& node = scene.CreateNode("PageState");
  node.AddComponent<PageLanguage>();
  node.AddComponent<StorageNotice>();
  node.AddComponent<PageBackdrop>();
}

}  // namespace orv
