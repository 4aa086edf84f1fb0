/*
 * Moves entity lists between the kernel and streams of SAT text or SAB binary. A version word
 * carries the version number in its low bits and the format flags above them, and it picks the
 * adapter. Versions that the kernel does not handle itself pass through a second, in-memory stream
 * in the kSab700 form: re-encoded before a restore, and after a save.
 */
#include "storage/sat_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "kernel/options.h"
#include "mv/acis/file.h"
#include "runtime/api_block.h"
#include "runtime/catch_status.h"
#include "runtime/owned.h"
#include "storage/stream_files.h"

namespace {

constexpr const char* kProductId = "Morvalen ACIS Component";
// Must stay in ascending order, because it is searched by halving.
constexpr std::array<SatVersionWord, 7> kConvertibleVersions = {20800, 21200, 21500, 21600, 21700, 21800, 22300};

std::mutex satRestoreMutex;

SatVersionWord textVersion(std::string_view start) {
  // A start of nothing but white space becomes empty here and is then treated like any other text
  // without a number.
  start.remove_prefix(std::min(start.find_first_not_of(" \t\r\n\v\f"), start.size()));
  // The parser leaves this value alone when there is no number or it is too large, so unreadable
  // text gives the mask. The limit below keeps a large number out of the flag bits: " 700 0 1 0"
  // gives 700.
  SatVersionWord version = kSatVersionMask;
  std::from_chars(start.data(), start.data() + start.size(), version);
  return std::min(version, kSatVersionMask);
}

template <class Adapter>
outcome restoreThrough(MvStreamBuf* stream, ENTITY_LIST& entities) {
  Adapter adapter(stream);
  // Restores take turns across all threads; saves do not take this lock.
  const std::lock_guard lock(satRestoreMutex);
  return api_restore_entity_list_file(adapter, entities);
}

template <class Adapter>
outcome saveThrough(MvStreamBuf* stream, const ENTITY_LIST& entities) {
  Adapter adapter(stream);
  return api_save_entity_list_file(adapter, entities);
}

Mvad::ErrorStatus restore(ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo& info) {
  stream->rewind();
  // An empty stream is a success that adds no entities and leaves the file info untouched.
  if (stream->length() == 0) return Mvad::eOk;
  // Reading the header puts the position back, so a restore without conversion still begins at the
  // start.
  if (word == 0) word = readSatHeader(stream);

  // Declared outside the branch because the stream pointer may refer to it until the restore is
  // over.
  const MvMemoryStreamPtr converted = MvMemoryStream::createNew();
  if (isConvertibleSatVersion(word, true)) {
    if (!reencodeSatStream(stream, kSab700, converted.get())) return Mvad::eInvalidStoredData;
    stream = converted.get();
    // The word has to change with the stream, since it chooses between the binary and the text
    // adapter below.
    word = kSab700;
  }

  OwnedEntityList restored;
  const outcome result = apiBlock([&] {
    check_outcome(word & kSatBinary ? restoreThrough<KvStreamToBinaryFile>(stream, restored)
                                    : restoreThrough<KvStreamToSATFile>(stream, restored));
    return api_get_file_info(info);
  });
  if (!result.ok()) return Mvad::eInvalidInput;
  // The caller's list is touched only after success; until then the restored entities belong to
  // the local list.
  entities.add(restored.release());
  return Mvad::eOk;
}

// The settings belong to the calling thread, so saves on other threads do not disturb them.
outcome save(const ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo info) {
  info.set_product_id(kProductId);
  // The info is a copy, so the caller's units and product id stay as they were.
  if (info.units() <= 0) info.set_units(1);
  if (outcome result = api_set_file_info(FileId | FileUnits, info); !result.ok()) return result;
  const int version = static_cast<int>(word & kSatVersionMask);
  // The word 21800 is split into 218 and 0, and 700 into 7 and 0.
  set_save_file_version(version / 100, version % 100);

  if (word & kSatBinary) return saveThrough<KvStreamToBinaryFile>(stream, entities);
  // Written for each text save, on or off, so that the choice of an earlier save does not linger.
  api_set_int_option("sequence_save_files", (word & kSatSequenceNumbers) != 0);
  return saveThrough<KvStreamToSATFile>(stream, entities);
}

}  // namespace

SatVersionWord readSatHeader(MvStreamBuf* stream) {
  constexpr size_t kSignatureLength = BinaryFile::kSignatureLength;
  if (stream->length() < kSignatureLength) return 0;

  const uint64_t position = stream->tell();
  std::array<char, kSignatureLength + sizeof(SatVersionWord)> start{};
  // Takes no more than the stream has left. The buffer starts out as zeros, so a binary stream
  // that ends right after its signature gives version 0.
  stream->getBytes(start.data(), static_cast<size_t>(std::min<uint64_t>(start.size(), stream->length() - position)));
  stream->seek(static_cast<int64_t>(position), MvStreamBuf::kSeekFromStart);

  const std::string_view signature(start.data(), kSignatureLength);
  if (!BinaryFile::has_signature(signature)) return textVersion(signature) | kSatText;
  SatVersionWord version = 0;
  // Copied as bytes because the number need not be aligned in the buffer; it is read in the
  // machine's own byte order.
  std::memcpy(&version, &start[kSignatureLength], sizeof version);
  return version | kSatBinary;
}

SatVersionWord storedVersionToWrite(SatVersionWord stored) {
  constexpr SatVersionWord kLastOfSeven = 700, kFirstWithHeaderRecord = 20800;
  const SatVersionWord version = stored & kSatVersionMask;
  // Versions up to 700 and from 20800 on stay as they are. One in between, such as 20700, becomes
  // 700 and keeps its format flags.
  if (version <= kLastOfSeven || version >= kFirstWithHeaderRecord) return stored;
  return (stored & ~kSatVersionMask) | kLastOfSeven;
}

bool isConvertibleSatVersion(SatVersionWord word, bool kernelWrites) {
  // When the kernel is not to write, each version counts as convertible; otherwise only those in
  // the list do.
  return !kernelWrites || std::ranges::binary_search(kConvertibleVersions, word & kSatVersionMask);
}

bool reencodeSatStream(MvStreamBuf* source, SatVersionWord target, MvStreamBuf* destination) {
  source->rewind();
  ACIS::File file;
  if (!file.In(source) || !file.Out(destination, target)) return false;
  destination->rewind();
  return true;
}

bool restoreEntitiesFromStream(ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo& info) {
  return stream && catchStatus([&] { return restore(entities, stream, word, info); }) == Mvad::eOk;
}

Mvad::ErrorStatus writeEntitiesToStream(const ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word,
                                        FileInfo info, bool kernelWrites) {
  if (!stream) return Mvad::eInvalidInput;
  const SatVersionWord target = satVersionToWrite(word);
  const bool converts = isConvertibleSatVersion(target, kernelWrites);

  // Through memory, so that a save that fails half way has not touched what the caller's stream holds.
  const MvMemoryStreamPtr saved = MvMemoryStream::createNew();
  // When converting, the kernel writes the intermediate form and the target version is reached
  // only in the step after it.
  if (!save(entities, saved.get(), converts ? kSab700 : target, std::move(info)).ok()) return Mvad::eModelingFailure;
  if (converts) return reencodeSatStream(saved.get(), target, stream) ? Mvad::eOk : Mvad::eInvalidStoredData;
  stream->putBytes(saved->bytes().data(), saved->bytes().size());
  // Leaves the stream at its start for the next reader, as the converting path does too.
  stream->rewind();
  return Mvad::eOk;
}

bool saveEntitiesToStream(const ENTITY_LIST& entities, MvStreamBuf* stream, SatVersionWord word, FileInfo info,
                          bool kernelWrites) {
  return writeEntitiesToStream(entities, stream, word, std::move(info), kernelWrites) == Mvad::eOk;
}
