#pragma once

#include <exception>
#include <memory>
#include <string>

// Error numbers. Users see them in messages, so they never change.
enum err_mess_type : int {
  API_SUCCESS = 0,
  API_FAILED = 1,
  API_OUT_OF_MEMORY = 2,
  API_NOT_STARTED = 3,
  API_BAD_ARGUMENT = 4,
  API_LOST_ENTITY = 5,
  API_UNSUPPORTED = 6,
  API_INVALID_RESULT = 7,
  API_TIMED_OUT = 8,

  GEOMETRY_DEGENERATE = 100,
  GEOMETRY_BAD_SPLINE_DATA = 101,

  TOPOLOGY_BROKEN = 200,

  BOOLEAN_FAILED = 300,

  STORAGE_BAD_DATA = 400,
  STORAGE_UNSUPPORTED = 401,

  WIRE_NOT_CLOSED = 600,
  WIRE_NOT_CONNECTED = 601,
  WIRE_SELF_INTERSECTS = 602,

  SWEEP_BAD_PROFILE = 700,
  SWEEP_BAD_PATH = 701,
  SWEEP_PROFILE_ALONG_PATH = 702,
  SWEEP_DRAFT_TOO_LARGE = 703,
  SWEEP_DOES_NOT_CLOSE = 704,
  SKIN_BAD_SECTIONS = 720,
  SKIN_BAD_GUIDES = 721,
  SKIN_SAME_UV = 722,
  LAW_SYNTAX = 740,

  EDIT_SURFACE_COLLAPSES = 900,
  EDIT_FACES_DO_NOT_MEET = 901,
  EDIT_EDGE_VANISHES = 902,
  EDIT_FACES_CROSS = 903,
  EDIT_LEAVES_BOX = 904,
  EDIT_CANNOT_TAPER = 905,
  EDIT_CANNOT_REMOVE = 906,
  BLEND_FAILED = 920,

  SWEEP_SELF_INTERSECTS = 21033,
  SKIN_GUIDE_MISSES_SECTION = 88071,
  SWEEP_PROFILE_CROSSES_AXIS = 96073,
};

class error_info {
 public:
  error_info(err_mess_type number, std::string text) : number_(number), text_(std::move(text)) {}

  err_mess_type error_number() const { return number_; }
  const char* error_message() const { return text_.c_str(); }

 private:
  err_mess_type number_;
  std::string text_;
};

// What every api_ function answers. One that failed has changed nothing.
class outcome {
 public:
  outcome() = default;
  explicit outcome(error_info error) : error_(std::make_shared<const error_info>(std::move(error))) {}

  bool ok() const { return !error_; }
  err_mess_type error_number() const { return error_ ? error_->error_number() : API_SUCCESS; }
  const error_info* get_error_info() const { return error_.get(); }

 private:
  std::shared_ptr<const error_info> error_;
};

// How kernel functions outside the api_ family fail. An API block turns it into an outcome.
class acis_exception : public std::exception {
 public:
  explicit acis_exception(error_info error) : error_(std::move(error)) {}

  const error_info& error() const { return error_; }
  const char* what() const noexcept override { return error_.error_message(); }

 private:
  error_info error_;
};

[[noreturn]] void sys_error(err_mess_type number, std::string text);

// Raises the error of an outcome that failed.
void check_outcome(const outcome& result);
