#include "screens/a/UIA.h"
