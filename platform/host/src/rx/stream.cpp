#include "mv/rx/stream.h"

MVRX_DEFINE_MEMBERS(MvStreamBuf, MvRxObject);
MVRX_DEFINE_MEMBERS(MvMemoryStream, MvStreamBuf);

MvMemoryStreamPtr MvMemoryStream::createNew(std::size_t capacity) {
  MvMemoryStreamPtr stream = createObject();
  stream->bytes_.reserve(capacity);
  return stream;
}

MvMemoryStreamPtr MvMemoryStream::createFrom(std::string_view bytes) {
  MvMemoryStreamPtr stream = createObject();
  stream->bytes_ = bytes;
  return stream;
}

uint64_t MvMemoryStream::seek(int64_t offset, SeekFrom whence) {
  const uint64_t origin = whence == kSeekFromStart ? 0 : whence == kSeekFromCurrent ? position_ : bytes_.size();
  // A position before the start wraps around to a huge one.
  const uint64_t target = origin + static_cast<uint64_t>(offset);
  if (target > bytes_.size()) throw MvError(Mvad::eEndOfFile);
  return position_ = target;
}

uint8_t MvMemoryStream::getByte() {
  if (position_ == bytes_.size()) throw MvError(Mvad::eEndOfFile);
  return static_cast<uint8_t>(bytes_[position_++]);
}

void MvMemoryStream::getBytes(void* buffer, std::size_t count) {
  if (count > bytes_.size() - position_) throw MvError(Mvad::eEndOfFile);
  position_ += bytes_.copy(static_cast<char*>(buffer), count, position_);
}

void MvMemoryStream::putBytes(const void* buffer, std::size_t count) {
  const std::string_view added(static_cast<const char*>(buffer), count);
  const std::size_t overwritten = added.copy(bytes_.data() + position_, bytes_.size() - position_);
  bytes_ += added.substr(overwritten);
  position_ += count;
}
