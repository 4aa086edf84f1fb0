/*
 * Checks that markers and looks recorded while drawing agree with the geometry's subentities. The
 * first test follows a marker to a subentity path and back, comparing positions on the way; the
 * second changes the looks of one face between two draws. Both rely on the recorder keeping
 * marker, look and points together for each primitive.
 */
#include <gtest/gtest.h>

#include "mv/db/database.h"
#include "recorder.h"
#include "support/solid_checks.h"

namespace {

MvDbFullSubentPathArray pathsAt(const Geometry& geometry, MvDb::SubentType type, GsMarker marker) {
  MvDbFullSubentPathArray paths;
  EXPECT_EQ(geometry->getSubentPathsFromGsMarker(type, marker, paths, {}), Mvad::eOk);
  return paths;
}

GsMarkerArray markersOf(const Geometry& geometry, const MvDbFullSubentPath& path) {
  GsMarkerArray markers;
  EXPECT_EQ(geometry->getGsMarkersFromSubentPath(path, markers), Mvad::eOk);
  return markers;
}

// The middle of the bounding box and not the mean of the points, so uneven sampling along a curve
// does not shift it.
MvGePoint3d centreOf(const Recorder::Primitive& primitive) {
  MvDbExtents extents;
  for (const MvGePoint3d& point : primitive.points) extents.addPoint(point);
  return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
}

TEST(DrawnSubentities, AMarkerLeadsToWhatWasDrawnAndBack) {
  // The box spans x from -4 to 4 and z from -2 to 2, and the cut removes what lies beyond x = 1
  // and above z = 0. That leaves an L-shaped profile with 6 sides, hence 6 + 2 = 8 faces and 3 * 6
  // = 18 edges.
  const Geometry step = differenceOf(newBox(8, 6, 4), newBox({1, -9, 0}, {9, 9, 9}));
  for (const auto& [mode, type, count] : {std::tuple(DrawMode::kShaded, MvDb::kFaceSubentType, 8u),
                                          std::tuple(DrawMode::kEdges, MvDb::kEdgeSubentType, 18u)}) {
    const Recorder recorder = drawn(step, mode);
    ASSERT_EQ(recorder.primitives.size(), count);
    for (const Recorder::Primitive& primitive : recorder.primitives) {
      const MvDbFullSubentPath path = pathsAt(step, type, primitive.marker).front();
      // Subentity indices count from 1, the list of centres from 0.
      EXPECT_TRUE(isAt(subentCentres(step, type)[path.subentId().index() - 1], centreOf(primitive)));
      EXPECT_EQ(markersOf(step, path).front(), primitive.marker);
    }
  }

  // In a wireframe a face is picked by one of its edges.
  const GsMarker edge = drawn(step, DrawMode::kEdges).primitives.back().marker;
  // Asking for faces with an edge's marker gives the two faces that meet at that edge.
  const MvDbFullSubentPathArray faces = pathsAt(step, MvDb::kFaceSubentType, edge);
  EXPECT_EQ(faces.size(), 2u);
  for (const MvDbFullSubentPath& face : faces) EXPECT_TRUE(markersOf(step, face).contains(edge));
}

TEST(DrawnSubentities, ShowTheLooksThatWereSetSinceTheLastDraw) {
  const MvDbDatabasePtr drawing = MvDbDatabase::createObject();
  const MvCmColor red(255, 0, 0);
  MvGiMapper boxed;
  boxed.setProjection(MvGiMapper::kBox);
  const Recorder::Look look{red, drawing->addMaterial("steel"), boxed};

  const Geometry can = newCylinder(2, 6);
  const MvDbSubentId lid = faceAt(can, {0, 0, 3});
  // Drawn once before the looks are set, so that the later draws have to show the change and not
  // what the first draw used.
  drawn(can, DrawMode::kShaded);
  can->setSubentColor(lid, red);
  can->setSubentMaterial(lid, look.material);
  can->setSubentMaterialMapper(lid, boxed);

  Recorder recorder;
  recorder.drawing = drawing.get();
  can->worldDraw(&recorder, DrawMode::kShaded, nullptr, nullptr);
  can->worldDraw(&recorder, DrawMode::kEdges, nullptr, nullptr);
  // Three shells, for the side and the two lids, and two circular edges.
  ASSERT_EQ(recorder.primitives.size(), 5u);
  for (const Recorder::Primitive& primitive : recorder.primitives) {
    // Edges take over the face's colour but neither its material nor its mapper.
    const Recorder::Look expected = primitive.kind == Recorder::kShell ? look : Recorder::Look{red};
    // Only the lid and its rim are centred at z = 3; the side lies at 0 and the bottom at -3, and
    // these keep the default look.
    EXPECT_EQ(primitive.look, centreOf(primitive).z > 2 ? expected : Recorder::Look());
  }
}

}  // namespace
