#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mv/rx/object.h"

// The host's byte stream. Reading past the end throws eEndOfFile and leaves the position where it was.
class MvStreamBuf : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvStreamBuf);

  enum SeekFrom { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

  virtual bool isEof() = 0;
  virtual uint64_t tell() = 0;
  virtual uint64_t length() = 0;
  // Drops everything from the position on.
  virtual void truncate() = 0;
  virtual void rewind() = 0;
  // Answers the new position; one outside the stream throws eEndOfFile.
  virtual uint64_t seek(int64_t offset, SeekFrom whence) = 0;
  virtual uint8_t getByte() = 0;
  virtual void getBytes(void* buffer, std::size_t count) = 0;
  virtual void putByte(uint8_t byte) = 0;
  virtual void putBytes(const void* buffer, std::size_t count) = 0;
};

using MvStreamBufPtr = MvSmartPtr<MvStreamBuf>;

// A growable stream in memory.
class MvMemoryStream : public MvStreamBuf {
 public:
  MVRX_DECLARE_MEMBERS(MvMemoryStream);

  static MvSmartPtr<MvMemoryStream> createNew(std::size_t capacity = 2048);
  // A stream of the given bytes, at position 0.
  static MvSmartPtr<MvMemoryStream> createFrom(std::string_view bytes);

  const std::string& bytes() const { return bytes_; }

  bool isEof() override { return position_ == bytes_.size(); }
  uint64_t tell() override { return position_; }
  uint64_t length() override { return bytes_.size(); }
  void truncate() override { bytes_.resize(position_); }
  void rewind() override { position_ = 0; }
  uint64_t seek(int64_t offset, SeekFrom whence) override;
  uint8_t getByte() override;
  void getBytes(void* buffer, std::size_t count) override;
  void putByte(uint8_t byte) override { putBytes(&byte, 1); }
  void putBytes(const void* buffer, std::size_t count) override;

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

using MvMemoryStreamPtr = MvSmartPtr<MvMemoryStream>;
