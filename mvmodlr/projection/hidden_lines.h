#pragma once

#include <cstdint>

#include "mv/db/entity.h"
#include "mv/ge/point3d.h"

class BODY;
class ENTITY_LIST;
class MvGePlane;

// The hidden-line engine: bodies, seen from an eye, become host curves that are appended to the caller's arrays.
// The kernel supplies short straight segments; the engine sorts them, groups them by edge or face, removes what is
// drawn twice and puts circles, ellipses and splines back.
// A view that the kernel cannot draw, or that lacks the plane it is to be drawn in, answers eModelingFailure and
// appends nothing.

// How finely curves are cut into segments.
enum HiddenLineQuality : uint32_t {
  kQualityAsRefined = 0,
  kQualityFineIfSmall = 1,
  kQualityFine = 2,
  kQualityFinest = 3,
};

struct HiddenLineView {
  MvGePoint3d eye;
  MvGePoint3d target;
  MvGePoint3d origin;      // of the plane of the drawing
  MvGeVector3d direction;  // its normal
};

struct HiddenLineOptions {
  bool dropTangentEdges = false;  // smooth edges that lie inside the outline of their own faces
  bool withHidden = false;
  uint32_t quality = kQualityAsRefined;
};

// The curves lie on the bodies, or with `project` in the view's plane. Smooth edges that are not dropped go to
// `tangentEdges` as well, if they are visible and inside the outline.
Mvad::ErrorStatus projectHiddenLines(const ENTITY_LIST& bodies, const HiddenLineView& view,
                                     const HiddenLineOptions& options, bool project, MvDbEntityArray& visible,
                                     MvDbEntityArray& hidden, MvDbEntityArray* tangentEdges);

// The curves are in the coordinates of the drawing; in perspective they are lines, polylines and splines only.
// Any quality but kQualityAsRefined counts as kQualityFine.
Mvad::ErrorStatus projectHiddenLinesOfInstances(const ENTITY_LIST& bodies, const HiddenLineView& view,
                                                const HiddenLineOptions& options, bool perspective,
                                                MvDbEntityArray& visible, MvDbEntityArray& hidden);

// The body seen against the plane's normal, without smooth edges, as curves in the plane: the visible ones first.
Mvad::ErrorStatus projectBodyOntoPlane(BODY* body, const MvGePlane& plane, MvDbEntityArray& output, bool withHidden);

// The visible edges and silhouettes, where they lie on the bodies.
Mvad::ErrorStatus computeSilhouetteCurves(const ENTITY_LIST& bodies, const MvGePoint3d& eye, const MvGePoint3d& target,
                                          const MvGeVector3d& direction, MvDbEntityArray& output);
