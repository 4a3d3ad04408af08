#include "../Fine.h"
#include "../../ui/Window.h"
