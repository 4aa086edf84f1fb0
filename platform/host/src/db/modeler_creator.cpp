/*
 * Defines the runtime class members that place MvModelerGeometryCreator under MvRxObject.
 */
#include "mv/db/modeler_creator.h"

MVRX_DEFINE_MEMBERS(MvModelerGeometryCreator, MvRxObject);
