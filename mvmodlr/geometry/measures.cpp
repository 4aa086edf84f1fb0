/*
 * Asks the kernel for areas, lengths, boxes and mass properties and hands them over, mostly in
 * host types. The solid measures share solidProps, which sets the options, and massProps, which
 * turns a null body or a failed call into an empty optional; their results are written only once
 * that has a value. The box functions for one entity build on entityBox, which answers a failure
 * with an empty box.
 */
#include "geometry/measures.h"

#include <cmath>
#include <optional>

#include "geometry/conversions.h"
#include "kernel/mass_props.h"
#include "kernel/query.h"
#include "runtime/api_block.h"

namespace {

std::optional<mass_props> massProps(BODY* body, const mass_props_options& options) {
  mass_props props;
  if (!body || !api_body_mass_props(body, props, options).ok()) return std::nullopt;
  return props;
}

// The level limits the request to what the caller reads, and the three solid measures treat
// one-sided sheets alike. regionAreaProps does not come through here because it gives its sheet a
// thickness instead.
std::optional<mass_props> solidProps(BODY* body, mass_props_level level, double accuracy = kRoughAccuracy) {
  mass_props_options options;
  options.set_one_sided_sheet_opt(AS_SOLID);
  options.set_level(level);
  options.set_req_rel_accy(accuracy);
  return massProps(body, options);
}

}  // namespace

bool entityArea(ENTITY* entity, double& area, double accuracy) {
  double measured = 0;
  double achieved = 0;
  // The kernel writes to a local, so `area` changes only on success. The accuracy achieved is not
  // passed on.
  if (!api_ent_area(entity, accuracy, measured, achieved).ok()) return false;
  area = measured;
  return true;
}

bool totalEdgeLength(ENTITY* entity, double& length) {
  length = 0;
  return apiBlock([&] {
           ENTITY_LIST edges;
           check_outcome(api_get_edges(entity, edges));
           double sum = 0;
           for (const EDGE* edge : edges.array<EDGE>()) sum += edge->length();
           // Set last, so that an error raised part of the way leaves the zero from above.
           length = sum;
         })
      .ok();
}

SPAbox entityBox(ENTITY* entity) {
  SPAposition low, high;
  return entity && api_get_entity_box(entity, low, high).ok() ? SPAbox(low, high) : SPAbox();
}

bool entityExtents(ENTITY* entity, MvGeBoundBlock3d& box) {
  const SPAbox found = entityBox(entity);
  if (found.empty()) return false;
  box.set(toHost(found.low()), toHost(found.high()));
  return true;
}

bool entityExtents(ENTITY* entity, MvDbExtents& extents) {
  MvGeBoundBlock3d box;
  if (!entityExtents(entity, box)) return false;
  extents.set(box.minPoint(), box.maxPoint());
  return true;
}

bool entityListExtents(const ENTITY_LIST& entities, MvGeBoundBlock3d& box) {
  SPAposition low, high;
  if (api_get_entity_box(entities, low, high).ok()) box.set(toHost(low), toHost(high));
  return true;
}

BoxCorners grownBox(ENTITY* entity, double factor) {
  const SPAbox box = entityBox(entity);
  if (box.empty()) return {};
  // The margin is a vector, so each axis grows in proportion to its own extent: a box from (0, 0,
  // 0) to (10, 4, 2) with a factor of 0.5 becomes (-5, -2, -1) to (15, 6, 3).
  const SPAvector margin = (box.high() - box.low()) * factor;
  return {box.low() - margin, box.high() + margin};
}

bool bodyVolume(BODY* body, double& volume) {
  const auto props = solidProps(body, VOLUME_ONLY);
  if (props) volume = props->get_volume();
  return props.has_value();
}

bool bodyCentroid(BODY* body, MvGePoint3d& centroid) {
  const auto props = solidProps(body, VOLUME_AND_CENTROID);
  if (props) centroid = toHost(props->get_centroid());
  return props.has_value();
}

bool bodyMassProps(BODY* body, MvMassProperties& properties, double accuracy, double* achievedAccuracy) {
  const auto props = solidProps(body, VOLUME_CENTROID_AND_INERTIA, accuracy);
  if (!props) return false;

  if (achievedAccuracy) *achievedAccuracy = props->get_rel_accy_vol_achieved();
  const double volume = props->get_volume();
  const SPAmatrix& inertia = props->get_inertia();
  properties.volume = volume;
  properties.centroid = toHost(props->get_centroid());
  properties.principalMoments = props->get_p_moments();
  for (int i = 0; i < 3; ++i) {
    properties.moments[i] = inertia.element(i, i);
    // The index pairs are 0-1, 1-2 and 2-0, so the products come in the order xy, yz, zx. The
    // tensor holds them negated, hence the sign.
    properties.products[i] = -inertia.element(i, (i + 1) % 3);
    // A volume of zero must not be divided by. Otherwise a moment of 50 and a volume of 2 give a
    // radius of 5.
    properties.radiiOfGyration[i] = volume == 0 ? 0 : std::sqrt(inertia.element(i, i) / volume);
    properties.principalAxes[i] = toHost(props->get_p_axes()[i]);
  }
  return true;
}

bool regionAreaProps(BODY* body, MvAreaProperties& properties) {
  // At a thickness of one, the volume is the area.
  mass_props_options options;
  options.set_sheet_thickness(1);
  options.set_level(VOLUME_CENTROID_AND_INERTIA);
  options.set_req_rel_accy(kRoughAccuracy);
  const auto props = massProps(body, options);
  if (!props) return false;

  constexpr double kLeastArea = 1e-10;
  const double area = props->get_volume();
  // The sheet lies in the plane z = 0, so its centroid needs no z, and the loop below takes just
  // the first two axes.
  properties.centroid = {props->get_centroid().x(), props->get_centroid().y()};
  properties.product = -props->get_inertia().element(0, 1);
  for (int i = 0; i < 2; ++i) {
    const double moment = props->get_inertia().element(i, i);
    const SPAunit_vector& axis = props->get_p_axes()[i];
    properties.moments[i] = moment;
    // A sheet with next to no area gets radii of 0, since the quotient would mean nothing. A
    // moment of 18 over an area of 2 gives 3.
    properties.radiiOfGyration[i] = std::abs(area) > kLeastArea && moment >= 0 ? std::sqrt(moment / area) : 0;
    properties.principalAxes[i] = {axis.x(), axis.y()};
    properties.principalMoments[i] = props->get_p_moments()[i];
  }
  return true;
}
