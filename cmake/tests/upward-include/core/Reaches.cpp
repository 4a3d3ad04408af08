#include "core/Fine.h"
#include "engine/Missing.h"
#include "ui/Window.h"
#include <ui/Window.h>
