// Stored solids as the host meets them: through a modeler geometry's readSat and writeSat.

#include <gtest/gtest.h>

#include <sstream>

#include "kernel/primitives.h"
#include "kernel/skin.h"
#include "mv/rx/stream.h"
#include "runtime/owned.h"
#include "support/data_file.h"
#include "support/running_module.h"
#include "support/solid_checks.h"
#include "support/stored_text.h"

namespace {

// Returns the status instead of checking it, so that tests can also use it for data that must be
// refused.
Mvad::ErrorStatus readInto(const Geometry& geometry, const std::string& bytes) {
  return geometry->readSat(MvMemoryStream::createFrom(bytes).get(), nullptr, true);
}

Geometry read(const std::string& bytes) {
  Geometry geometry = emptyGeometry();
  EXPECT_EQ(readInto(geometry, bytes), Mvad::eOk);
  return geometry;
}

// A word of 0 leaves both form and version open, and the geometry then uses what it was read with.
std::string written(const Geometry& geometry, SatVersionWord word) {
  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  EXPECT_EQ(geometry->writeSat(stream.get(), word, true), Mvad::eOk);
  return stream->bytes();
}

// Data of the versions between 7.0 and 208.0 is read; written again as it came, it is written as 7.0, which their
// readers take, since those versions cannot be written as asked.
TEST(StoredSolids, ThoseOfAVersionThatCannotBeWrittenAreWrittenAs7WhenNoneIsAsked) {
  std::string text = dataFile("moved_box.sat");
  // Only the version at the start of the header changes; the records after it stay as they were in
  // the file.
  text.replace(0, 3, "1500");
  const Geometry box = read(text);
  EXPECT_TRUE(isSolidOfVolume(box, 24));
  const std::string again = written(box, 0);
  EXPECT_TRUE(again.starts_with("700 "));
  EXPECT_TRUE(isSolidOfVolume(read(again), 24));
  // Leaving the version open falls back to 7.0, but asking for 1500 by name must fail rather than
  // quietly write another version.
  EXPECT_NE(box->writeSat(MvMemoryStream::createNew().get(), kSatText | 1500, true), Mvad::eOk);
}

// From a square to a triangle: spline faces with parameter curves.
Geometry twistedLoft() {
  // The first point is repeated at the end to close the wire. Four sides are joined to three,
  // which forces faces that are not flat.
  const SPAposition square[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  const SPAposition triangle[] = {{1, 0, 5}, {4, 2, 5}, {0, 3, 5}, {1, 0, 5}};
  Owned<BODY> bottom, top, loft;
  check_outcome(api_make_wire(square, bottom.out()));
  check_outcome(api_make_wire(triangle, top.out()));
  check_outcome(api_skin_wires(std::array{bottom.get(), top.get()}, loft.out(), {}));
  // loft frees its body on return, so the geometry must hold a copy of its own.
  return geometryOfBody(loft.get());
}

TEST(StoredSolids, EverySampleHasItsMeasuresAndCanBeCut) {
  std::istringstream table(dataFile("expected.tsv"));
  std::string name;
  // Reads the heading line of the table away; name serves only as a buffer here.
  std::getline(table, name);
  Counts counts;
  int rows = 0;
  // The loop stops at the end of the table, but also at a row that does not parse. The count of 13
  // at the end makes sure that no row was silently lost.
  for (double volume = 0, area = 0; table >> name >> counts.faces >> counts.edges >> counts.vertices >> volume >> area;
       ++rows) {
    SCOPED_TRACE(name);
    const Geometry solid = read(dataFile(name));
    EXPECT_EQ(countsOf(solid), counts);
    EXPECT_TRUE(isSolidOfVolume(solid, volume));
    EXPECT_TRUE(isClose(areaOf(solid), area));

    // The tool is a cube of side 100 whose centre lies 50.3 beyond the centroid in x. Its near
    // side is therefore 0.3 past the centroid, and the cut goes through the solid close to its
    // middle.
    const Geometry tool = newBox(100, 100, 100, centroidOf(solid) + MvGeVector3d(50.3, 0, 0));
    const double common = volumeOf(intersectionOf(solid, tool));
    // The shared part must be a real share of the solid; otherwise the check below would also pass
    // for a tool that misses it.
    EXPECT_GT(common, volume / 10);
    // What is cut away and what is left must add up to the whole solid.
    EXPECT_TRUE(isSolidOfVolume(differenceOf(solid, tool), volumeOf(solid) - common));
  }
  EXPECT_EQ(rows, 13);
}

TEST(StoredSolids, EveryKindOfBodySurvivesBothForms) {
  // The pipe is tilted and shifted by 0.5 in y, so it crosses the cylinder and the torus off
  // centre.
  const Geometry pipe = rotated(newCylinder(1, 20, {0, 0.5, 0}), 1.2, {0, 1, 0});
  // The names are more than labels: the test below uses them to tell which bodies have no volume.
  // The factor of -2.5 mirrors the cone as well as scaling it, because a negative scale in three
  // dimensions turns it inside out.
  const std::pair<const char*, Geometry> bodies[] = {
      {"wedge", newWedge(1, 2, 3)},
      {"loft", twistedLoft()},
      {"pyramid", newPyramid(5, 2, 0, 3)},
      {"cone", newCone(2, 0, 3)},
      {"elliptic frustum", newFrustum(3, 2, 1, 4)},
      {"torus", newTorus(3, 2)},
      {"mirrored and scaled", transformed(newCone(2, 1, 3, {1, 2, 3}), MvGeMatrix3d::scaling(-2.5))},
      {"hollow sphere", differenceOf(newSphere(3), newSphere(1))},
      {"two lumps", unionOf(newTorus(3, 1), newBox(1, 1, 1))},
      {"cylinder with spline edges", differenceOf(newCylinder(3, 10), pipe)},
      {"torus with spline edges", differenceOf(newTorus(5, 2), pipe)},
      {"region", newPolygon({{0, 0, 1}, {4, 0, 1}, {0, 3, 1}})},
      {"curved sheet", sheetOfFaces(newCylinder(2, 3), {1, 2})},
  };
  for (const auto& [name, body] : bodies) {
    for (const SatVersionWord word : {kSat700, kSab700}) {
      SCOPED_TRACE(name + std::string(word == kSat700 ? " as text" : " as binary"));
      const std::string bytes = written(body, word);
      const Geometry copy = read(bytes);
      // Saving the copy again must give the same bytes, so nothing is lost or reordered by
      // reading.
      EXPECT_EQ(written(copy, word), bytes);
      EXPECT_TRUE(isValid(copy));
      EXPECT_TRUE(isClose(areaOf(copy), areaOf(body)));
      if (!std::string_view(name).ends_with("sheet") && std::string_view(name) != "region") {
        EXPECT_TRUE(isSolidOfVolume(copy, volumeOf(body)));
      }
      // This has to be an ASSERT: the loop below indexes both arrays by the size of the first.
      // Centres are compared index by index, so the order of faces, edges and vertices must
      // survive as well.
      ASSERT_EQ(countsOf(copy), countsOf(body));
      for (const auto type : {MvDb::kFaceSubentType, MvDb::kEdgeSubentType, MvDb::kVertexSubentType}) {
        const MvGePoint3dArray before = subentCentres(body, type);
        const MvGePoint3dArray after = subentCentres(copy, type);
        for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(isAt(after[i], before[i], 1e-4));
      }
    }
  }
}

TEST(StoredSolids, AFailedReadKeepsTheBodyAndAnEmptyStreamEmptiesIt) {
  const Geometry geometry = read(dataFile("moved_box.sat"));
  const std::string before = written(geometry, 0);
  // Data that is not SAT at all, a text file cut short and a binary file cut short. Each is
  // refused, and the geometry must then write exactly what it wrote before.
  for (const std::string& bytes :
       {std::string("junk"), dataFile("cone.sat").substr(0, 400), dataFile("moved_box.21800.sab").substr(0, 400)}) {
    EXPECT_EQ(readInto(geometry, bytes), Mvad::eInvalidInput);
    EXPECT_EQ(written(geometry, 0), before);
  }
  // Having no data is not a failure: the read succeeds and drops the old body, after which there
  // is nothing to write.
  EXPECT_EQ(readInto(geometry, ""), Mvad::eOk);
  EXPECT_TRUE(geometry->isNull());
  EXPECT_EQ(geometry->writeSat(MvMemoryStream::createNew().get(), 0, true), Mvad::eNothingToWrite);
}

TEST(StoredSolids, WhatTheCallerLeavesOpenIsWrittenAsItWasRead) {
  // The units are changed to inches before reading, so a scale that is kept can be told from a
  // default of 1.
  const Geometry geometry = read(edited(dataFile("cone.sat"), "\n1 9.99", "\n25.4 9.99"));
  SatVersionWord word = 0;
  EXPECT_EQ(geometry->readSat(nullptr, &word, true), Mvad::eOk);
  EXPECT_EQ(word, kSat700);
  EXPECT_TRUE(written(geometry, 0).starts_with("700 "));
  EXPECT_EQ(occurrences(written(geometry, 0), "\n25.39999"), 1);
  // A version without a form keeps the text form that was read; in the next line a form without a
  // version is enough to switch to binary.
  EXPECT_TRUE(written(geometry, 21800).starts_with("21800 "));
  EXPECT_TRUE(written(geometry, kSatBinary).starts_with("ACIS BinaryFile"));

  const MvMemoryStreamPtr stream = MvMemoryStream::createNew();
  // Version 106 cannot be written either way, but the status depends on the last argument, so
  // callers must not expect a single error code.
  EXPECT_EQ(geometry->writeSat(stream.get(), 106, true), Mvad::eModelingFailure);
  EXPECT_EQ(geometry->writeSat(stream.get(), 106, false), Mvad::eInvalidStoredData);
}

}  // namespace
