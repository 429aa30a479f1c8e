#pragma once
// A world header that includes the UI: the layer check refuses it.

#include "game/data/item_data.h"
#include "game/ui/item_slot.h"
