#pragma once

// A ground-floor header that reaches up into the UI: the layering test must refuse it.
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
