/*
 * Turns draw calls into a list of primitives that tests can count, measure and compare. The
 * geometry callbacks all end in record(), which stamps the current marker and look on the
 * primitive and uses the top of the transform stack to bring points and length into the world.
 * That state is copied at the moment of the call, so it has to be set before the shape is drawn.
 * The two free functions run a geometry through a fresh recorder and return it.
 */
#include "recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mv/db/database.h"
#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"

int Recorder::count(Kind kind) const {
  return static_cast<int>(std::ranges::count(primitives, kind, &Primitive::kind));
}

double Recorder::totalLength() const {
  double total = 0;
  for (const Primitive& primitive : primitives) total += primitive.length;
  return total;
}

// Needs `drawing`, which is null until a test sets it.
MvDbObjectId Recorder::getStubByID(MvDbHandle handle) const { return drawing->getMvDbObjectId(handle); }

// The reference points into `primitives` and holds only until the next primitive is recorded.
Recorder::Primitive& Recorder::record(Kind kind, std::span<const MvGePoint3d> points, double length) {
  Primitive& primitive = primitives.emplace_back(Primitive{kind, marker, look, {}, length * transforms.back().scale()});
  for (const MvGePoint3d& point : points) primitive.points.append(transforms.back() * point);
  return primitive;
}

// The length comes from the curve itself and not from the sampled points, so totalLength() does
// not depend on how finely the curve was sampled.
void Recorder::record(Kind kind, const MvGeCurve3d& curve) {
  MvGePoint3dArray points;
  curve.getSamplePoints(curve.startParam(), curve.endParam(), 0, points);
  record(kind, points, curve.length());
}

void Recorder::circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) {
  record(kCircle, MvGeCircArc3d(center, normal, radius));
}

void Recorder::circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                           const MvGeVector3d& startVector, double sweep) {
  record(kArc, MvGeCircArc3d(center, normal, startVector, radius, 0, sweep));
}

void Recorder::polyline(std::span<const MvGePoint3d> points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += points[i].distanceTo(points[i - 1]);
  record(kPolyline, points, length);
}

void Recorder::shell(const MvGiShell& shell) {
  Primitive& primitive = record(kShell, shell.vertices, 0);
  for (const MvGeVector3d& normal : shell.vertexData.normals()) {
    // A scaling transform stretches the normal, so it is brought back to unit length: under a
    // scale of 3, (0, 0, 1) becomes (0, 0, 3) and then (0, 0, 1) again.
    primitive.normals.push_back((transforms.back() * normal).normal());
  }
  primitive.faceList.assign(shell.faceList.begin(), shell.faceList.end());
  primitive.visibility.assign(shell.edgeData.visibility().begin(), shell.edgeData.visibility().end());
}

void Recorder::nurbs(const MvGeNurbCurve3d& curve) { record(kNurbs, curve); }

void Recorder::ellipArc(const MvGeEllipArc3d& arc) { record(kEllipse, arc); }

Recorder drawn(const Geometry& geometry, DrawMode mode, const IsolineCounts* counts) {
  Recorder recorder;
  EXPECT_TRUE(geometry->worldDraw(&recorder, mode, counts, nullptr));
  return recorder;
}

Recorder silhouettesOf(const Geometry& geometry, const MvGeVector3d& view) {
  Recorder recorder;
  // Must come before the draw, which can ask for the direction through viewDir().
  recorder.view = view;
  EXPECT_TRUE(geometry->viewportDraw(&recorder));
  return recorder;
}
