#pragma once

#include <memory>
#include <vector>

#include "shape/survey.h"

// The geometry of adopted faces and edges. It waits on a bare FACE or EDGE, its carrier, until the graph takes it.
namespace kernel {

// In the parameters of the shape's own surface.
SPApar_box parameterBoundsOf(const TopoDS_Face& face);

// Whether a face lies on an analytic surface all over, running as the carrier does.
bool liesOn(const TopoDS_Face& face, const FACE& carrier);

// A face that descends from one on the same surface shares that face's SURFACE.
std::unique_ptr<FACE> carrierOf(const Survey::Face& face, const AdoptOptions& options);

// It runs the way of the survey's edge.
std::unique_ptr<EDGE> carrierOf(const Survey::Edge& edge, const AdoptOptions& options);
// Whether Open CASCADE has traced a new edge only loosely between two analytic faces. The graph keeps no parameter
// curves on such faces, so lowered again each ends where the loose curve falls on it, not where the shape's face ends.
bool isLooseBetween(const Survey::Edge& edge, const FACE& one, const FACE& other);
// For such an edge: a carrier where the faces truly meet, or null where they meet at too narrow an angle to tell.
std::unique_ptr<EDGE> redrawnCarrierOf(const Survey::Edge& edge, const FACE& one, const FACE& other,
                                       const AdoptOptions& options);

// One piece of a chain of edges that become one.
struct Link {
  const EDGE* carrier;
  bool reversed;
};

// Whether the second goes on smoothly where the first ends, in a way that one curve can hold.
bool continues(const Link& first, const Link& second, bool joinDifferentSplines);
std::unique_ptr<EDGE> carrierOf(const std::vector<Link>& chain);

// The parameter curve of a use of an edge on a spline face, running with the edge; null unless the shape's own fits.
std::unique_ptr<pcurve> parameterCurveOf(const TopoDS_Edge& use, const TopoDS_Face& shape, const EDGE& edge,
                                         bool edgeAgainstShape, const FACE& face);

// Whether the shape holds as a general curve or surface what the carrier holds as a simple one.
bool isSimplerThan(const FACE& carrier, const TopoDS_Face& shape);
bool isSimplerThan(const EDGE& carrier, const TopoDS_Edge& shape);

// Within which a boolean takes two curves or surfaces for one.
double mergingTolerance();

}  // namespace kernel
