/*
 * Turns a plan of sections, with guides, a path or ruled faces, into a shape that runs through the
 * sections. `skinned` checks the sections, has `layOut` fill one Skeleton, and makes from it a
 * grid of patches: a row for each band of v, and in it a patch for each pair of neighbouring
 * tracks. The grid goes to `shapeOfTubes` as one tube with one wall. Steps in `layOut` read what
 * earlier ones left in the Skeleton, so their order matters. Patches along a path refer into the
 * Skeleton, which must live until the shape is built.
 */
#include "sweep/skins.h"

#include <algorithm>

#include "runtime/errors.h"
#include "sweep/skin_surface.h"
#include "sweep/walls.h"

namespace kernel::sweep {
namespace {

// The stretch of v that one row of faces covers, and the stretch of the path that it follows.
struct Band {
  // Both ends are levels as in the Skeleton, not shares. On a closed path of length 100 that is
  // entered at 70, the band after the seam starts at 100.
  double from;
  double to;
  // Empty for a skin without a path; `patchOf` picks between its two mappings of v by this.
  std::optional<Stretch> stretch;
};

// Answers whether the sections are closed.
bool checkSections(const std::vector<Outline>& sections, bool ring) {
  require(sections.size() >= (ring ? 3U : 2U), SKIN_BAD_SECTIONS, "there are too few sections");
  // If the first section is a point, the second sets the rule for the rest. Point, circle, point
  // passes; a row of nothing but points stops at the next check.
  const Outline& curve = sections[sections.front().isPoint() ? 1 : 0];
  require(!curve.isPoint(), SKIN_BAD_SECTIONS, "points alone give no skin");
  for (const Outline& section : sections) {
    // The ends are told by address, so equal sections are not confused. A ring has no ends and
    // thus admits no points.
    const bool atEnd = !ring && (&section == &sections.front() || &section == &sections.back());
    require(section.isPoint() ? atEnd : section.isClosed() == curve.isClosed(), SKIN_BAD_SECTIONS,
            "the sections must be all open or all closed, with points at the ends only");
  }
  return curve.isClosed();
}

// Adds up the unit steps from the centre before and to the centre after, where there are such.
// Centres at (0,0,0), (0,0,5) and (3,0,5) give the middle section (1,0,1), which is not a unit
// vector. Coinciding centres add nothing, so a result can be zero.
std::vector<gp_XYZ> aheadByCentres(const std::vector<Outline>& sections, bool ring) {
  const size_t count = sections.size();
  std::vector<gp_XYZ> ahead(count);
  for (size_t k = 0; k < (ring ? count : count - 1); ++k) {
    const gp_XYZ step = sections[(k + 1) % count].centre() - sections[k].centre();
    if (step.Modulus() <= contactTolerance()) continue;
    ahead[k] += direction(step);
    ahead[(k + 1) % count] += direction(step);
  }
  return ahead;
}

// Sections whose centres lie in one another's planes leave it to a guide to say which way the skin runs.
void steerByGuide(Skeleton& skeleton) {
  const Outline& guide = skeleton.plan.guides.front();
  // The sections are not aligned yet, so only the places on the guide are used here; `layOut` asks
  // for the contacts afresh after the alignment.
  const std::vector<double> along = contactsOf(guide, skeleton.plan.sections, skeleton.ring).onGuide;
  for (size_t k = 0; k < skeleton.ahead.size(); ++k) {
    // A zero way ahead, left by coinciding centres, gives a product of 0 and is replaced too.
    if (std::abs(direction(skeleton.plan.sections[k].area()).Dot(skeleton.ahead[k])) > 1e-6) continue;
    // The factor turns the tangent to the order of the sections: contacts at 0.8 and then 0.3 give
    // -0.5, which reverses it.
    skeleton.ahead[k] = guide.tangent(along[k]) * (along[1] - along[0]);
  }
}

// The places of the sections on the path, with their lengths along it as levels. Fails if they are out of order.
std::optional<std::vector<Station>> placeOnPath(Skeleton& skeleton) {
  const Path& path = *skeleton.plan.path;
  std::vector<Station> stations;
  std::vector<double> levels;
  for (const Outline& section : skeleton.plan.sections) {
    stations.push_back(section.isPoint() ? path.nearestTo(section.centre())
                                         : path.stationOf(regionOf(section.chain())));
    if (path.chain().closed && stations.back() == path.end()) stations.back() = {};
    double level = path.lengthTo(stations.back());
    // Sections may pass the seam of a closed path. With length 100 and places 70, 90 and 10, the
    // last becomes 110, and a ring then ends with 170.
    if (!levels.empty() && level < levels.front() && path.chain().closed) level += path.length();
    // Levels must rise, or a band would have no length. Leaving before the levels are stored keeps
    // the skeleton as it was for a second try.
    if (!levels.empty() && level <= levels.back() + contactTolerance()) return std::nullopt;
    levels.push_back(level);
  }
  if (skeleton.ring) levels.push_back(levels.front() + path.length());
  skeleton.levels = std::move(levels);
  return stations;
}

// Needs `plan.path`. The path's frames replace the ways ahead that were found from the centres,
// and each stretch from the first section to the last, or once round for a ring, becomes a band.
std::vector<Band> followPath(Skeleton& skeleton) {
  std::optional<Path>& path = skeleton.plan.path;
  require(!skeleton.ring || path->chain().closed, SWEEP_BAD_PATH, "a closed skin needs a closed path");
  std::optional<std::vector<Station>> stations = placeOnPath(skeleton);
  if (!stations) {
    // The sections may be listed against the run of the path, so a failed try is repeated on the
    // reversed path. This replaces the Path object, and references into the old one end here.
    Chain back = path->chain();
    back.reverse();
    path.emplace(std::move(back));
    stations = placeOnPath(skeleton);
  }
  require(stations.has_value(), SWEEP_BAD_PATH, "the path does not pass the sections in order");
  for (size_t k = 0; k < stations->size(); ++k) {
    skeleton.frames.push_back(path->frameAt((*stations)[k]));
    skeleton.ahead[k] = skeleton.frames[k].z;
  }
  std::vector<Band> bands;
  for (const Stretch& stretch :
       path->between(stations->front(), skeleton.ring ? stations->front() : stations->back())) {
    // An open skin may start right at a corner, as nothing of it lies before. Later stretches and
    // the first of a ring may not, unless they begin inside a leg.
    require((bands.empty() && !skeleton.ring) || stretch.from > 0 || !path->hasCornerBefore(stretch.leg),
            SWEEP_BAD_PATH, "the path of a skin must have no corner");
    // Starting at the very number where the last band ended gives neighbouring rows the same level
    // at their common edge.
    const double from = bands.empty() ? skeleton.levels.front() : bands.back().to;
    bands.push_back({from, from + path->lengthTo(stretch.at(1)) - path->lengthTo(stretch.at(0)), stretch});
  }
  return bands;
}

// A guide that misses a section passes only if it is the sole guide and may be spread. It then
// adds no contacts for the tracks, but `layOut` still makes a detour of it.
void attachGuides(Skeleton& skeleton, const std::vector<GuideContacts>& contacts) {
  for (const GuideContacts& guide : contacts) {
    require(guide.touches || (skeleton.spreadGuides && contacts.size() == 1), SKIN_GUIDE_MISSES_SECTION,
            "a guide does not meet every section");
    if (guide.touches) skeleton.contacts.push_back(guide.onSections);
  }
}

// Each section lies as far beyond the last as its points do on average.
std::vector<double> levelsByDistance(const Skeleton& skeleton) {
  constexpr int kSamples = 8;
  const std::vector<Outline>& sections = skeleton.plan.sections;
  const std::vector<Track>& tracks = skeleton.tracks;
  std::vector<double> levels = {0};
  for (size_t k = 0; k < (skeleton.ring ? sections.size() : sections.size() - 1); ++k) {
    // Samples sit in the middles of eight equal parts between neighbouring tracks, at 1/16, 3/16
    // and so on. Three tracks give 16 distances to average. Steps of 4 and 6 lead to the levels 0,
    // 4, 10.
    double sum = 0;
    for (size_t i = 1; i < tracks.size(); ++i) {
      for (int j = 0; j < kSamples; ++j) {
        const auto on = [&](size_t s) {
          return sections[s].point(std::lerp(tracks[i - 1][s], tracks[i][s], (j + 0.5) / kSamples));
        };
        sum += distance(on(k), on((k + 1) % sections.size()));
      }
    }
    const double step = sum / double(kSamples * (tracks.size() - 1));
    require(step > contactTolerance(), SKIN_BAD_SECTIONS, "two sections coincide");
    levels.push_back(levels.back() + step);
  }
  return levels;
}

// Levels 0, 4, 10 give one band from 0 to 10, or for a ruled skin the bands 0 to 4 and 4 to 10, so
// that its faces part at the sections.
std::vector<Band> bandsByLevels(const std::vector<double>& levels, bool ruled) {
  if (!ruled) return {{levels.front(), levels.back()}};
  std::vector<Band> bands;
  for (size_t k = 1; k < levels.size(); ++k) bands.push_back({levels[k - 1], levels[k]});
  return bands;
}

Patch patchOf(const Skeleton& skeleton, const Strip& strip, const Band& band) {
  Breaks breaks = skeleton.levels;
  for (const Detour& detour : skeleton.detours)
    breaks.insert(breaks.end(), detour.breaks().begin(), detour.breaks().end());
  breaks = breaksWithin(breaks, band.from, band.to);
  if (!band.stretch) {
    // Without a path v runs evenly over the band: v = 0.5 on a band from 4 to 10 asks the strip
    // for level 7.
    return {
        [surface = strip.surface(), band](double u, double v) { return surface(u, std::lerp(band.from, band.to, v)); },
        strip.uBreaks(), distinct(breaks, 1e-4)};
  }
  const Path& path = *skeleton.plan.path;
  const Stretch stretch = *band.stretch;
  const Segment& leg = path.leg(stretch.leg);
  const double skipped = leg.lengthTo(stretch.from);
  // From a share of the band to a parameter of the leg; the return below makes it a share of the
  // stretch. With 10 of the leg skipped and a band from 70 to 90, a break at 0.5 lies at length 20
  // on the leg.
  for (double& at : breaks) at = leg.atLength(skipped + at * (band.to - band.from));
  breaks.insert(breaks.end(), leg.breaks().begin(), leg.breaks().end());
  // `start` ties lengths on the leg to levels: with the same numbers it is 70 - 10 = 60, so length
  // 20 is level 80. Points with the same v share frame and level, hence the memo. Path and leg are
  // held by reference.
  const auto place = memoized([&path, &leg, stretch, start = band.from - skipped](double v) {
    return std::pair(path.frameAt(stretch.at(v)), start + leg.lengthTo(stretch.at(v).t));
  });
  const auto point = [surface = strip.surface(), place](double u, double v) {
    const auto& [frame, level] = place(v);
    return frame.toWorld(surface(u, level));
  };
  return {point, strip.uBreaks(), distinct(breaksWithin(breaks, stretch.from, stretch.to), 1e-4)};
}

// Just inside the four corners, the directions along u and along v must differ by more than about
// 0.00014 radians, the angle whose cosine is 1 - 1e-8. Nearer to parallel, they fix no normal.
void requireNormalsAtCorners(const Patch& patch) {
  for (double u : {1e-5, 1 - 1e-5}) {
    for (double v : {1e-5, 1 - 1e-5}) {
      const gp_XYZ along = direction(derivative([&](double at) { return patch.point(at, v); }, u));
      const gp_XYZ away = direction(derivative([&](double at) { return patch.point(u, at); }, v));
      require(std::abs(along.Dot(away)) < 1 - 1e-8, SKIN_SAME_UV, "the skin leaves a section along that section");
    }
  }
}

// A cap needs a plane, and the skin must leave it on the inner side.
void requireCappable(const Skeleton& skeleton, const Wall& wall) {
  for (double end : {0, 1}) {
    const Outline& section = end == 0 ? skeleton.plan.sections.front() : skeleton.plan.sections.back();
    if (section.isPoint()) continue;
    const std::optional<Plane> plane = planeThrough(section.chain().polygon());
    require(plane.has_value(), SKIN_BAD_SECTIONS, "the end sections of a solid must be planar");
    for (const Patch& patch : end == 0 ? wall.front() : wall.back()) {
      for (const gp_XYZ& point : sample([&](double u) { return patch.point(u, std::abs(end - 0.02)); }, 16)) {
        // The sign makes the skin's side positive, given normals that point ahead. For a last
        // section at z = 10 with normal +z, a point at 9.8 has height 0.2 and passes; one at 10.3
        // has -0.3 and fails.
        const double height = plane->normal.Dot(point - plane->root) * (end == 0 ? 1 : -1);
        require(height > -contactTolerance(), SWEEP_SELF_INTERSECTS, "the skin passes through an end section");
      }
      // A skin that stays in the plane has heights near zero and passes the test above, so it is
      // caught here, farther in at v = 0.3 or 0.7.
      const double lift = plane->normal.Dot(patch.point(0.43, std::abs(end - 0.3)) - plane->root);
      require(std::abs(lift) > contactTolerance() / 10, SKIN_BAD_SECTIONS, "neighbouring sections lie in one plane");
    }
  }
}

// By the frames of the path, or else by the least turn between the normals of closed sections or the ways ahead.
gp_XYZ carry(const Skeleton& skeleton, const gp_XYZ& vector, size_t from, size_t to) {
  if (skeleton.plan.path) {
    const Frame &source = skeleton.frames[from], &target = skeleton.frames[to];
    // The frames convert points, so the vector travels as the point at its tip, and the target's
    // origin is taken off again.
    return target.toWorld(source.toLocal(source.origin + vector)) - target.origin;
  }
  const Outline &source = skeleton.plan.sections[from], &target = skeleton.plan.sections[to];
  const gp_XYZ first = direction(source.isClosed() ? source.area() : skeleton.ahead[from]);
  const gp_XYZ last = direction(target.isClosed() ? target.area() : skeleton.ahead[to]);
  if (first.Dot(last) > -0.9) return carried(vector, first, last);
  // Half a turn could go any way round; an arch goes by way of the line between the sections.
  const gp_XYZ between = direction(target.centre() - source.centre());
  // With normals +z and -z and the second section lying towards +x, the vector makes two quarter
  // turns, from z to x and from x to -z.
  return carried(carried(vector, first, between), between, last);
}

// Orders the sections and lays out the tracks and levels between them.
std::vector<Band> layOut(Skeleton& skeleton, const skin_options& options) {
  SkinPlan& plan = skeleton.plan;
  skeleton.ahead = aheadByCentres(plan.sections, skeleton.ring);
  if (!plan.guides.empty()) steerByGuide(skeleton);
  std::vector<Band> alongPath = plan.path ? followPath(skeleton) : std::vector<Band>();
  // Holds the skeleton by reference. With a path it reads the frames, which `followPath` must have
  // laid before.
  const Carry carrier = std::bind_front(carry, std::cref(skeleton));
  alignSections(plan.sections, skeleton.ahead, carrier, options.get_align());

  std::vector<GuideContacts> contacts;
  // Found after the alignment, since contacts name places on the sections, which it may change.
  for (const Outline& guide : plan.guides) contacts.push_back(contactsOf(guide, plan.sections, skeleton.ring));
  attachGuides(skeleton, contacts);
  skeleton.tracks = matchSections(plan.sections, skeleton.contacts, options.get_no_twist() ? carrier : nullptr);
  if (plan.path) return alongPath;

  // The levels are averaged between tracks, so the tracks come first; the detours need the levels
  // in turn.
  skeleton.levels = levelsByDistance(skeleton);
  for (size_t i = 0; i < contacts.size(); ++i) {
    skeleton.detours.emplace_back(plan.guides[i], contacts[i], skeleton.levels, skeleton.ring);
  }
  return bandsByLevels(skeleton.levels, plan.ruled);
}

}  // namespace

TopoDS_Shape skinned(SkinPlan plan, const skin_options& options) {
  Skeleton skeleton{.plan = std::move(plan), .ring = options.get_closed() != SKIN_OPEN};
  skeleton.spreadGuides = options.get_virtualGuides();
  // The check stands left of the `&&`, so it runs even when no solid is wanted. Open sections give
  // no solid whatever the options say.
  const bool solid = checkSections(skeleton.plan.sections, skeleton.ring) && options.get_solid();

  Wall wall;
  for (const Band& band : layOut(skeleton, options)) {
    std::vector<Patch>& row = wall.emplace_back();
    for (size_t i = 0; i + 1 < skeleton.tracks.size(); ++i) {
      // The Strip is a temporary, so the function that its `surface` returns must not refer to it.
      row.push_back(patchOf(skeleton, Strip(skeleton, i), band));
      if (!options.get_allow_same_uv()) requireNormalsAtCorners(row.back());
    }
  }
  if (solid && !skeleton.ring) requireCappable(skeleton, wall);

  TubeOptions building{.ring = skeleton.ring, .analytic = options.get_simplify(), .selfTest = solid};
  // The widest gap in a section helps decide how far apart two sides may lie and still share an
  // edge.
  for (const Outline& section : skeleton.plan.sections)
    building.inputGap = std::max(building.inputGap, section.chain().gap());
  return shapeOfTubes({{{std::move(wall)}, solid}}, building);
}

}  // namespace kernel::sweep
