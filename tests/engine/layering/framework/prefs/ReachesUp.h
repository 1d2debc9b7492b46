#pragma once

// A low framework header that reaches up to the activity: the layering test must refuse it.
#include "framework/activity/Activity.h"
