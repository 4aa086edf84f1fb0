/*
 * Defines the runtime class members that place MvModelerTools under MvRxObject.
 */
#include "mv/db/modeler_tools.h"

MVRX_DEFINE_MEMBERS(MvModelerTools, MvRxObject);
