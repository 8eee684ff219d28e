#include "game/low/LowLayer.h"
