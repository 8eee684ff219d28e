#include "game/store/Record.h"
