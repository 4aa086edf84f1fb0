/*
 * Writes the bodies' meshes as one Wavefront OBJ text, an object for each body.
 */
#include "obj_file.h"

#include <fstream>
#include <iomanip>
#include <stdexcept>

#include "mv/gi/shell.h"

void writeMeshes(const MvModelerGeometryArray& bodies, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << std::setprecision(15);
  // OBJ numbers vertices from 1 through the whole file, while each mesh counts from 0. After a
  // first body of 8 vertices, corner 0 of the second is written as 9.
  size_t firstVertex = 1;
  for (size_t i = 0; i < bodies.size(); ++i) {
    MvGePoint3dArray vertices;
    MvIntArray faceList;
    std::unique_ptr<MvGiFaceData> faceData;
    if (bodies[i]->getMeshData(nullptr, vertices, faceList, faceData) != Mvad::eOk) {
      throw std::runtime_error("a body cannot be meshed");
    }

    out << "o body" << i + 1 << '\n';
    for (const MvGePoint3d& vertex : vertices) out << "v " << vertex.x << ' ' << vertex.y << ' ' << vertex.z << '\n';
    for (const std::span<const int> polygon : polygonsOf<const int>(faceList)) {
      out << 'f';
      for (const int corner : polygon) out << ' ' << firstVertex + corner;
      out << '\n';
    }
    firstVertex += vertices.size();
  }
  // The stream remembers earlier failures, so this one check also catches a file that could not be
  // opened.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}
