#include "storage/stream_files.h"

#include <limits>

#include "mv/rx/error.h"
#include "mv/rx/number_text.h"

std::string_view KvStreamToSATFile::format_real(double value, RealText& buffer) const {
  return mvDToStr(buffer, value, 'g', std::numeric_limits<double>::max_digits10);
}

double KvStreamToSATFile::parse_real(const std::string& text) const { return mvStrToD(text); }

void KvStreamToSATFile::report_bad_data(const char*) const { throw MvError(Mvad::eInvalidInput); }
