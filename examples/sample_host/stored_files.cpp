/*
 * Carries bodies between files and the memory streams that the modeller reads and writes. A step
 * that fails goes through require, which throws with the path in front of the reason.
 */
#include "stored_files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "mv/rx/dictionary.h"
#include "mv/rx/stream.h"

namespace {

void require(bool holds, const std::filesystem::path& path, const char* otherwise) {
  if (!holds) throw std::runtime_error(path.string() + ": " + otherwise);
}

}  // namespace

MvModelerGeometryArray readBodies(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // On some platforms a directory opens as a stream and fails only when it is read, so it is
  // tested for separately.
  require(file && !std::filesystem::is_directory(path), path, "cannot open the file");
  const auto stream = MvMemoryStream::createFrom(std::string(std::istreambuf_iterator<char>(file), {}));

  MvModelerGeometryArray bodies;
  const Mvad::ErrorStatus status = mvrxCreateService<MvModelerGeometryCreator>()->createFromSat(bodies, stream.get());
  require(status == Mvad::eOk, path, "not SAT or SAB data that can be read");
  require(bodies.front()->body() != nullptr, path, "the file holds no body");
  return bodies;
}

void writeBodies(const MvModelerGeometryArray& bodies, const std::filesystem::path& path, SatVersionWord form) {
  const auto stream = MvMemoryStream::createNew();
  const auto status = mvrxCreateService<MvModelerGeometryCreator>()->saveGeometriesToSat(bodies, stream.get(), form);
  require(status == Mvad::eOk, path, "the bodies cannot be saved");

  // Opened only once the bodies are saved in memory, so a failed save leaves an existing file as
  // it was.
  std::ofstream file(path, std::ios::binary);
  // The flush brings out errors that would otherwise pass unnoticed when the stream is destroyed.
  require((file << stream->bytes()).flush().good(), path, "cannot write the file");
}
