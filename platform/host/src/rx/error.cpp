#include "mv/rx/status.h"
