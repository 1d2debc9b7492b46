#pragma once

#include "engine/core/Component.h"

namespace orv {

// The daily button's calendar page: today's month (a term, "Month1" to
// "Month12") on its band and the day of the month beneath, read whenever the
// home screen shows, so a player coming back the next day sees the new date.
class HomeCalendar : public engine::Component {
 public:
  // yyyyMMdd as the daily features count days; a date out of range shows nothing.
  void ShowDay(int dayInt);

 protected:
  void OnEnable() override;
};

}  // namespace orv
