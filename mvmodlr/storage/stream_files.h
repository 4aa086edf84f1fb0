#pragma once

#include "kernel/binary_file.h"
#include "kernel/text_file.h"
#include "mv/rx/stream.h"

// Lets the kernel read and write one of its file forms through a host stream, which it borrows.
template <class Form>
class KvStreamFile : public Form {
 public:
  explicit KvStreamFile(MvStreamBuf* stream) : stream(stream) {}

  FilePosition set_mark() override { return static_cast<FilePosition>(stream->tell()); }
  void goto_mark(FilePosition mark) override { stream->seek(mark, MvStreamBuf::kSeekFromStart); }
  size_t bytes_left() override { return static_cast<size_t>(stream->length() - stream->tell()); }

 private:
  int read_byte() override { return stream->isEof() ? Form::kEndOfData : stream->getByte(); }
  void read(std::span<char> buffer) override { stream->getBytes(buffer.data(), buffer.size()); }
  void write(std::string_view bytes) override { stream->putBytes(bytes.data(), bytes.size()); }

  MvStreamBuf* stream;
};

// SAT text with the host's number conversions. Malformed text throws MvError with eInvalidInput.
class KvStreamToSATFile : public KvStreamFile<TextFile> {
 public:
  using KvStreamFile::KvStreamFile;

 private:
  std::string_view format_real(double value, RealText& buffer) const override;
  double parse_real(const std::string& text) const override;
  void report_bad_data(const char* reason) const override;
};

// SAB data. Malformed data is a kernel error.
class KvStreamToBinaryFile : public KvStreamFile<BinaryFile> {
 public:
  using KvStreamFile::KvStreamFile;
};
