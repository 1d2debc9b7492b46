/*
 * Splits today's day number into month and day and writes them to the calendar page each time the
 * component is enabled.
 */
#include "game/home/HomeCalendar.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Label.h"
#include "framework/prefs/DateUtil.h"

namespace orv {

void HomeCalendar::OnEnable() { ShowDay(DateUtil::GetCurrDayInt()); }

void HomeCalendar::ShowDay(int dayInt) {
  // A number ending in 0307 gives month 3, so the term becomes Month3, and day 7 without its
  // leading zero.
  const int month = dayInt / 100 % 100, day = dayInt % 100;
  const bool valid = month >= 1 && month <= 12 && day >= 1 && day <= 31;
  if (engine::Node* n = GetNode().Find("Month"))
    if (auto* loc = n->GetComponent<engine::LocalizedLabel>()) {
      loc->term = valid ? "Month" + std::to_string(month) : "";
      if (auto* label = n->GetComponent<engine::Label>()) label->SetText("");
      loc->Refresh();
    }
  if (engine::Node* n = GetNode().Find("Day"))
    if (auto* label = n->GetComponent<engine::Label>()) label->SetText(valid ? std::to_string(day) : "");
}

}  // namespace orv
