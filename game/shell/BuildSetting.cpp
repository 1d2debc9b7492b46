/*
 * Sets from ORV_IS_CHINA the flag that OrvAct's Awake copies into isChina_.
 */
#include "game/shell/OrvAct.h"

namespace orv {

bool OrvAct::buildIsChina = ORV_IS_CHINA != 0;

}  // namespace orv
