#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "kernel/topology.h"

// The surfaces that edits give to faces, in the body's own space.
namespace kernel::edit {

struct FaceChange {
  // Its normal is the face's.
  std::shared_ptr<const surface> outward;
  // Roughly where a point near the old surface goes.
  std::function<SPAposition(const SPAposition&)> carry;
  // Set when the face moves as a whole.
  std::optional<SPAtransf> motion;
};

using FaceChanges = std::unordered_map<const FACE*, FaceChange>;

FaceChange movedFace(const FACE* face, const SPAtransf& motion);
FaceChange offsetFace(const FACE* face, double distance);
FaceChange taperedFace(const FACE* face, const plane& draftPlane, double angle);

// Whether the offset takes a cylinder, sphere or torus through its own centre.
bool collapsesUnderOffset(const FACE* face, double distance);
// Whether the offset of the face is a surface of the same kind, so that it need not be fitted.
bool offsetsExactly(const FACE* face);

}  // namespace kernel::edit
