#include "game/scenerule/Balloon.h"
