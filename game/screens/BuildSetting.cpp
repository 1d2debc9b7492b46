/*
 * Takes the activity's region flag from ORV_IS_CHINA; any nonzero value gives true.
 */
#include "game/screens/OrvAct.h"

namespace orv {

bool OrvAct::buildIsChina = ORV_IS_CHINA != 0;

}  // namespace orv
