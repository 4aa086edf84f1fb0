/*
 * Pairs up coordinates on the sections of a skin. alignSections turns the sections to a common
 * sense, and matchSections takes that sense as given. It first settles the start, the guides that
 * meet vertices and the end, then fills each gap between two such tracks with tracks through the
 * vertices found there. A coordinate on a closed section repeats after 1, so a track may run past
 * 1 and still name a point on the outline.
 */
#include "sweep/section_match.h"

#include <algorithm>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

using Sections = std::vector<Outline>;
using Lay = std::function<gp_XYZ(const gp_XYZ&)>;

// How far the points of a section lie from those of its neighbour, once it is laid over that one.
double twistOf(const Outline& section, double start, const Outline& neighbour, double neighbourStart, const Lay& lay) {
  // With equally many vertices, more than one, the vertices and the start are compared. Otherwise
  // 24 even steps round the lap stand in for them.
  const auto marks = [](const Outline& outline, double from, bool byVertex) {
    Breaks fractions = byVertex ? outline.verticesWithin(from, from + 1) : Breaks();
    for (int i = 0; i < (byVertex ? 1 : 24); ++i) fractions.push_back(i / 24.0);
    return fractions;
  };
  const size_t count = section.vertices().size();
  const bool byVertex = count > 1 && count == neighbour.vertices().size();
  const Breaks own = marks(section, start, byVertex), other = marks(neighbour, neighbourStart, byVertex);
  double sum = 0;
  for (size_t i = 0; i < std::min(own.size(), other.size()); ++i) {
    // Both points are taken from their own centre, so only shape and turn count, not the distance
    // between the sections.
    const gp_XYZ laid = lay(section.point(start + own[i]) - section.centre());
    sum += (laid - (neighbour.point(neighbourStart + other[i]) - neighbour.centre())).SquareModulus();
  }
  return sum;
}

// With equal numbers of vertices the best vertex wins outright. Otherwise the whole lap is
// searched, and a vertex is preferred if it lies within 0.03 of the result. The remainder measures
// that across the seam: 0.99 and 0.01 are 0.02 apart, not 0.98.
double leastTwistStart(const Outline& section, const Outline& neighbour, double neighbourStart, const Lay& lay) {
  const auto twist = [&](double start) { return twistOf(section, start, neighbour, neighbourStart, lay); };
  const std::vector<double>& vertices = section.vertices();
  const double atVertex = vertices.empty() ? 0 : std::ranges::min(vertices, {}, twist);
  if (!vertices.empty() && vertices.size() == neighbour.vertices().size()) return atVertex;

  // The least value shows the place only roughly; the change of sign in the slope shows it exactly.
  const double rough = 1.25 * minimizeBySteps([&](double t) { return twist(1.25 * t - 0.125); }, 40) - 0.125;
  // The search above ran from -0.125 to 1.125, so that a dip at the seam has samples on both
  // sides. Here the test holds while the twist is still falling, so the bisection closes in on the
  // bottom.
  const double anywhere =
      bisect([&](double start) { return twist(start + 1e-4) < twist(start - 1e-4); }, rough - 1e-4, rough + 1e-4);
  // Starting at a vertex saves a face, which is worth a little twist.
  return vertices.empty() || std::abs(std::remainder(anywhere - atVertex, 1)) > 0.03 ? anywhere : atVertex;
}

// Spreads both ways from the section with the most vertices, as one without any can start anywhere.
Track leastTwistStarts(const Sections& sections, const Carry& carry) {
  // Points rank below any curve, so a point is the anchor only if there is nothing else.
  const auto rank = [](const Outline& s) { return s.isPoint() ? 0 : 1 + s.vertices().size(); };
  const size_t anchor = std::ranges::max_element(sections, {}, rank) - sections.begin();
  Track starts(sections.size());
  const auto follow = [&](size_t k, size_t neighbour) {
    const Lay lay = [&](const gp_XYZ& vector) { return carry(vector, k, neighbour); };
    // A point keeps the 0 that it began with, as its coordinate has no meaning.
    if (!sections[k].isPoint()) starts[k] = leastTwistStart(sections[k], sections[neighbour], starts[neighbour], lay);
  };
  // Each section needs the settled start of its neighbour, so both loops must work outwards from
  // the anchor, whose own start is 0.
  for (size_t k = anchor + 1; k < sections.size(); ++k) follow(k, k - 1);
  for (size_t k = anchor; k > 0; --k) follow(k - 1, k);
  return starts;
}

// An open section starts at 0 here, so the same step leads to its end at 1.
Track oneLapOn(Track track) {
  for (double& at : track) at += 1;
  return track;
}

bool meetsVertex(const Sections& sections, const Track& contact) {
  for (size_t k = 0; k < sections.size(); ++k) {
    if (sections[k].vertexAt(contact[k], contactTolerance())) return true;
  }
  return false;
}

// The tracks that are settled before any vertices are matched: the start, the guides at vertices, and the end.
std::vector<Track> fixedTracks(const Sections& sections, const std::vector<Track>& contacts, const Carry& leastTwist) {
  // Stands for all sections below when tracks are sorted or closedness is asked. A point cannot do
  // so.
  const size_t curve = sections.front().isPoint() ? 1 : 0;
  const bool smooth = std::ranges::all_of(sections, [](const Outline& s) { return s.vertices().empty(); });
  std::vector<Track> tracks;
  std::ranges::copy_if(contacts, std::back_inserter(tracks), [&](const Track& t) { return meetsVertex(sections, t); });

  Track start(sections.size());
  if (sections[curve].isClosed()) {
    // A guide at a vertex takes precedence. On sections without vertices the first guide serves,
    // and least twist decides only if there is neither. Failing all, the start stays at 0.
    if (!tracks.empty() || (smooth && !contacts.empty())) {
      start = tracks.empty() ? contacts.front() : tracks.front();
    } else if (leastTwist) {
      start = leastTwistStarts(sections, leastTwist);
    }
  }
  // Moves each track into the lap that begins at the start: with a start of 0.7, 0.2 becomes 1.2.
  // The small allowance keeps a track on the start from being sent a lap on.
  for (Track& track : tracks) {
    for (size_t k = 0; k < track.size(); ++k) track[k] -= std::floor(track[k] - start[k] + 1e-9);
  }
  // These coincide with the start, or on an open section with its end, and both are added below.
  std::erase_if(tracks, [&](const Track& track) { return track[curve] < start[curve] + 1e-9; });
  std::ranges::sort(tracks, {}, [&](const Track& track) { return track[curve]; });
  tracks.insert(tracks.begin(), start);
  tracks.push_back(oneLapOn(start));
  return tracks;
}

// The tracks through the vertices between two others. Where the sections that have any have equally many, they pair
// off in order; otherwise each vertex gets a track of its own, at the same fraction of every section.
std::vector<Track> tracksBetween(const Sections& sections, const Track& from, const Track& to) {
  std::vector<Breaks> own;
  std::vector<size_t> having;
  Breaks shared;
  for (size_t k = 0; k < sections.size(); ++k) {
    // The sort looked at one section only; this finds guides that change places on another.
    require(sections[k].isPoint() || from[k] < to[k], SKIN_BAD_GUIDES, "the guides cross");
    own.push_back(sections[k].verticesWithin(from[k], to[k]));
    shared.insert(shared.end(), own[k].begin(), own[k].end());
    if (!own[k].empty()) having.push_back(k);
  }
  if (having.empty()) return {};
  constexpr double kSame = 1e-4;
  // Equal counts in this stretch are not enough: the outlines must also agree in their total
  // number of vertices.
  const bool paired = std::ranges::all_of(having, [&](size_t k) {
    return own[k].size() == own[having[0]].size() &&
           sections[k].vertices().size() == sections[having[0]].vertices().size();
  });
  // When paired, this begins as zeros, to which the loop below adds the mean.
  shared = paired ? Breaks(own[having[0]].size()) : distinct(shared, kSame);

  std::vector<Track> tracks(shared.size());
  for (size_t i = 0; i < shared.size(); ++i) {
    // Fractions of 0.3 and 0.5 give 0.4, which is used on the sections without vertices here.
    for (size_t j = 0; paired && j < having.size(); ++j) shared[i] += own[having[j]][i] / double(having.size());
    for (size_t k = 0; k < sections.size(); ++k) {
      // distinct keeps the lowest of a cluster, so a vertex merged into it lies at or just above
      // the shared value. Using the vertex itself keeps the track exactly on it.
      const auto near =
          std::ranges::find_if(own[k], [&](double at) { return at >= shared[i] && at <= shared[i] + kSame; });
      const double fraction = paired && !own[k].empty() ? own[k][i] : near != own[k].end() ? *near : shared[i];
      tracks[i].push_back(std::lerp(from[k], to[k], fraction));
    }
  }
  return tracks;
}

// Positive if a section runs the right way.
double senseOf(const Outline& section, const gp_XYZ& ahead, const Outline* before, const Lay& lay) {
  if (section.isClosed()) {
    // A section seen edge-on has no clear facing, so it is compared with the previous one instead.
    const double facing = direction(section.area()).Dot(direction(ahead));
    return std::abs(facing) > 1e-6 || !before ? facing : section.area().Dot(before->area());
  }
  const auto chord = [](const Outline& outline) { return outline.point(1) - outline.point(0); };
  return before ? lay(chord(section)).Dot(chord(*before)) : 1;
}

}  // namespace

void alignSections(Sections& sections, const std::vector<gp_XYZ>& ahead, const Carry& carry, bool each) {
  const Outline* before = nullptr;
  bool reverse = false;
  for (size_t k = 0; k < sections.size(); ++k) {
    if (sections[k].isPoint()) continue;
    // For the first section k - 1 would wrap round, but senseOf uses this only when there is a
    // section before.
    const Lay lay = [&](const gp_XYZ& vector) { return carry(vector, k, k - 1); };
    // Without `each` the answer for the first curve is kept for the rest. A value near zero
    // decides nothing and leaves the section as it is.
    if (each || !before) reverse = senseOf(sections[k], ahead[k], before, lay) < -1e-9;
    if (reverse) sections[k] = sections[k].reversed();
    // Taken after the turn, so that the next section is compared with the final sense.
    before = &sections[k];
  }
}

std::vector<Track> matchSections(const Sections& sections, const std::vector<Track>& contacts,
                                 const Carry& leastTwist) {
  const std::vector<Track> fixed = fixedTracks(sections, contacts, leastTwist);
  // Each fixed track is added once, after the tracks that lead up to it, which keeps the whole
  // list in order.
  std::vector<Track> tracks = {fixed.front()};
  for (size_t i = 1; i < fixed.size(); ++i) {
    for (Track& track : tracksBetween(sections, fixed[i - 1], fixed[i])) tracks.push_back(std::move(track));
    tracks.push_back(fixed[i]);
  }
  return tracks;
}

}  // namespace kernel::sweep
