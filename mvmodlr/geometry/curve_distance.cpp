/*
 * Wraps both curves in temporary edges, since the distance query takes entities, and copies the
 * nearest places out.
 */
#include "geometry/curve_distance.h"

#include "kernel/distance.h"
#include "kernel/edges.h"
#include "runtime/api_block.h"
#include "runtime/owned.h"

void curveCurveDistance(const curve& a, const curve& b, SPAposition& onA, SPAposition& onB, double& distance,
                        double* paramA, double* paramB) {
  apiBlock([&] {
    Owned<EDGE> edgeA, edgeB;
    check_outcome(api_make_edge_from_curve(a, edgeA.out()));
    check_outcome(api_make_edge_from_curve(b, edgeB.out()));
    nearest_place placeA, placeB;
    check_outcome(api_entity_entity_distance(edgeA.get(), edgeB.get(), placeA, placeB, distance));
    // These are assigned only once every outcome has been checked, so a failure above leaves
    // positions and parameters as they were.
    onA = placeA.position;
    onB = placeB.position;
    if (paramA) *paramA = placeA.t;
    if (paramB) *paramB = placeB.t;
  });
}
