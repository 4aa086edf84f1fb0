/*
 * Tests the built module and the sample host from outside, as a user would meet them. The module
 * is inspected with binutils and loaded into this process, to see that its services appear, hold
 * it in place and vanish with it. The host runs through the shell, and its printed summary and
 * written files are compared with known figures. Meshes are read back and checked for volume and
 * for closed, consistently turned polygons.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kernel/runtime.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/modeler_geometry.h"
#include "mv/db/modeler_tools.h"
#include "mv/ge/point3d.h"
#include "mv/rx/dictionary.h"
#include "mv/rx/module.h"
#include "support/paths.h"

namespace {

const std::string kModule = buildPath("lib/mvmodlr.mvx");

// Returns what the command writes to standard output and expects status 0. For a pipeline or a
// sequence that is the status of the last command, so a closing grep also has to find something.
std::string outputOf(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // An int and not a char, so that the byte 255 stays distinct from EOF.
  for (int character = 0; (character = std::fgetc(pipe)) != EOF;) output += static_cast<char>(character);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

struct ObjMesh {
  // A multiset, so that a side used twice in the same direction shows up as a count of 2.
  std::multiset<std::pair<int, int>> sides;  // of the polygons, from corner to corner
  double volume = 0;
};

// Reads only vertices and polygons. Vertices must come before the polygons that use them, and
// corners must be plain indices, since reading stops at the first thing that is no integer.
ObjMesh readObj(const std::string& path) {
  ObjMesh mesh;
  std::vector<MvGeVector3d> vertices(1);  // the file counts from 1
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream numbers(line.substr(1));
    // The space matters: it keeps out other records that begin with v, such as vn and vt.
    if (line.starts_with("v ")) {
      MvGeVector3d& vertex = vertices.emplace_back();
      numbers >> vertex.x >> vertex.y >> vertex.z;
    } else if (line.starts_with("f ")) {
      const std::vector<int> corners(std::istream_iterator<int>(numbers), {});
      for (size_t i = 0; i < corners.size(); ++i) {
        // The remainder leads the last corner back to the first: 1 2 3 gives the sides 1-2, 2-3
        // and 3-1.
        const int from = corners[i], to = corners[(i + 1) % corners.size()];
        mesh.sides.emplace(from, to);
        // Adds the signed volume of the tetrahedron between the origin, the first corner and this
        // side. Sides that touch the first corner add 0, so a polygon counts as a fan of
        // triangles. For (1, 0, 0), (0, 1, 0), (0, 0, 1) only the middle side counts and gives
        // 1/6. Over a closed mesh with outward polygons the sum is the enclosed volume.
        mesh.volume += vertices.at(corners[0]).dotProduct(vertices.at(from).crossProduct(vertices.at(to))) / 6;
      }
    }
  }
  return mesh;
}

TEST(Loading, TheModuleExportsItsTwoEntryPointsAlone) {
  EXPECT_EQ(outputOf("nm --dynamic --defined-only --format=just-symbols '" + kModule + "'"),
            "mvrxCreateModuleObject\nmvrxGetApiVersion\n");
}

TEST(Loading, TheModuleLinksTheLayersAndNotOpenCascade) {
  // NEEDED lists direct dependencies only, so what the linked layers themselves load does not show
  // here.
  const std::string libraries = outputOf("readelf --dynamic '" + kModule + "' | grep NEEDED");
  EXPECT_NE(libraries.find("libmvkernel"), std::string::npos);
  EXPECT_EQ(libraries.find("libTK"), std::string::npos);
}

TEST(Loading, TheModuleComesAndGoesTwiceInOneProcess) {
  // The second round shows that unloading leaves nothing behind that would hinder another load.
  for (int round = 0; round < 2; ++round) {
    MvLoadedModule modeler(kModule);
    EXPECT_EQ(modeler.module()->moduleName().utf8(), kModule);
    EXPECT_EQ(thread_id(), 0);
    // The services in these checks are temporaries that end with their statement; one kept alive
    // would make unload() below refuse.
    EXPECT_TRUE(mvrxCreateService<MvModelerGeometryCreator>());
    EXPECT_TRUE(MvModelerGeometry::cast(mvrxFindMvRxClass("KvModelerGeometryFull")->create()));
    EXPECT_TRUE(mvrxCreateService<MvModelerTools>());

    ASSERT_TRUE(modeler.unload());
    EXPECT_LT(thread_id(), 0);
    EXPECT_FALSE(mvrxCreateService<MvModelerTools>());
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is already in the process,
    // so null means that it is gone.
    EXPECT_EQ(dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is still mapped";
  }
}

TEST(Loading, ALivingServiceKeepsTheModuleLoaded) {
  MvLoadedModule modeler(kModule);
  MvRxObjectPtr creator = mvrxCreateService<MvModelerGeometryCreator>();
  MvRxObjectPtr tools = mvrxCreateService<MvModelerTools>();
  EXPECT_EQ(modeler.module()->loadReference(), 2);
  creator.reset();
  // One of the two references is still held by `tools`, so the module has to stay.
  EXPECT_FALSE(modeler.unload());
  tools.reset();
  EXPECT_TRUE(modeler.unload());
}

TEST(Loading, WhatIsNoModuleOrIsLoadedAlreadyIsRefused) {
  const MvLoadedModule modeler(kModule);
  // In turn a file that does not exist, a real library that is no module, and the module that
  // `modeler` already holds.
  for (const std::string& path : {buildPath("lib/missing.mvx"), buildPath("lib/libmvkernel.so"), kModule}) {
    EXPECT_THROW(MvLoadedModule{path}, std::runtime_error) << path;
  }
  // The refused attempts must not have disturbed the module loaded first.
  EXPECT_TRUE(mvrxCreateService<MvModelerTools>());
}

TEST(Loading, TheSampleHostModelsItsPartFromAnyDirectory) {
  const std::string output = outputOf("cd '" + testing::TempDir() + "' && '" + buildPath("bin/sample_host") + "'");
  // With sharp edges the volume is 36000 + 2480 pi and the area 9000 + 1632 pi. By the centroid rule, the fillets
  // and the chamfer add 85.94902 and -249.02192.
  EXPECT_EQ(output,
            "bodies: 1\nfaces: 20\nedges: 39\nvertices: 31\nvolume: 43877.0988\narea: 13878.05729\nvalid: yes\n");
}

TEST(SampleHost, ReadsAFileAndWritesItInBothForms) {
  const std::string host = "'" + buildPath("bin/sample_host") + "' ";
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::string folder = testing::TempDir() + "sample_host_" + std::to_string(getpid());
  const std::string expected = "bodies: 1\nfaces: 6\nedges: 12\nvertices: 8\nvolume: 24\narea: 52\nvalid: yes\n";
  EXPECT_EQ(outputOf(host + "'" + dataPath("moved_box.21800.sab") + "' --out '" + folder + "'"), expected);
  // Both written forms are read again and must give the same summary as the source file.
  for (const char* name : {"/part.sat", "/part.sab"}) EXPECT_EQ(outputOf(host + "'" + folder + name + "'"), expected);
  EXPECT_EQ(outputOf("grep -c '^v ' '" + folder + "/part.obj'"), "8\n");
  EXPECT_EQ(outputOf("grep -c '^f ' '" + folder + "/part.obj'"), "6\n");
  EXPECT_EQ(outputOf("grep -c dasharray '" + folder + "/views.svg'"), "3\n") << "the far corner of the isometric view";
  // The dots in the pattern match any character, here the quote in front of the number.
  EXPECT_GT(std::stoi(outputOf("grep -c 'width=.0.7' '" + folder + "/section.svg'")), 20) << "the hatch's lines";
  std::filesystem::remove_all(folder);
}

// Another program wrote this drum to six digits, so that its vertices lie up to 1e-5 off its faces.
TEST(SampleHost, HatchesTheSectionOfASolidStoredToSixDigits) {
  const std::string folder = testing::TempDir() + "sample_drum_" + std::to_string(getpid());
  EXPECT_EQ(
      outputOf("'" + buildPath("bin/sample_host") + "' '" + dataPath("faceted_drum.sat") + "' --out '" + folder + "'"),
      "bodies: 1\nfaces: 22\nedges: 60\nvertices: 40\nvolume: 139.0575751\narea: 149.4837287\nvalid: yes\n");
  EXPECT_GT(std::stoi(outputOf("grep -c 'width=.0.7' '" + folder + "/section.svg'")), 20) << "the hatch's lines";
  const ObjMesh mesh = readObj(folder + "/part.obj");
  // The drum has flat faces only, so its mesh has to match the volume closely.
  EXPECT_NEAR(mesh.volume / 139.0575751, 1, 1e-6);
  // In a closed mesh each side is run through once in each direction by two neighbours. A count of
  // 0 means a gap or a polygon turned the wrong way, 2 a doubled one.
  for (const auto& [from, to] : mesh.sides) EXPECT_EQ(mesh.sides.count({to, from}), 1u) << from << " to " << to;
  std::filesystem::remove_all(folder);
}

TEST(SampleHost, WritesItsPartAsAClosedMesh) {
  const std::string folder = testing::TempDir() + "sample_mesh_" + std::to_string(getpid());
  outputOf("'" + buildPath("bin/sample_host") + "' --out '" + folder + "'");
  const ObjMesh mesh = readObj(folder + "/part.obj");
  // Flat polygons only approximate the round faces of this part, hence the margin of one percent.
  EXPECT_NEAR(mesh.volume / 43877.0988, 1, 0.01);
  for (const auto& [from, to] : mesh.sides) EXPECT_EQ(mesh.sides.count({to, from}), 1u) << from << " to " << to;
  std::filesystem::remove_all(folder);
}

TEST(SampleHost, AMissingOrBadFileGetsOneLineAndStatusOne) {
  for (const std::string& path :
       {dataPath("missing.sat"), dataPath("expected.tsv"), dataPath(""), std::string("/dev/null")}) {
    // The order of the redirections counts: errors go to the pipe first, and only then is normal
    // output dropped. The echo adds the host's status as a last line and itself ends with 0, which
    // outputOf() expects.
    const std::string errors =
        outputOf("'" + buildPath("bin/sample_host") + "' '" + path + "' 2>&1 >/dev/null; echo $?");
    EXPECT_TRUE(errors.starts_with("sample_host: " + path + ": ")) << errors;
    // From the first line break on, only the status may follow, which proves both the single line
    // of error text and the status 1.
    EXPECT_EQ(errors.substr(errors.find('\n')), "\n1\n");
  }
}

}  // namespace
