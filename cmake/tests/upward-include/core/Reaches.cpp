// A core file that includes a window: the layout check must refuse it.
#include "core/Fine.h"
#include "ui/Window.h"
