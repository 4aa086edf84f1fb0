#pragma once

#include "mv/ge/point2d.h"
#include "mv/ge/point3d.h"
#include "mv/rx/array.h"

using MvGePoint2dArray = MvArray<MvGePoint2d>;
using MvGePoint3dArray = MvArray<MvGePoint3d>;
using MvGeVector2dArray = MvArray<MvGeVector2d>;
using MvGeVector3dArray = MvArray<MvGeVector3d>;
