#include "game/low/Low.h"
