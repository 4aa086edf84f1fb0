#pragma once

#include "mv/ge/curve.h"

class FACE;

// Where the curve passes through or touches the face; a stretch that lies in it gives no point. A straight curve meets
// a planar face anywhere in its plane. On other faces a curve needs to have ends.
MvGePoint3dArray crossingsOf(const MvGeCurve3d& path, FACE* face);
