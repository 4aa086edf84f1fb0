/*
 * Throws kernel errors as acis_exception, and sorts whatever exception is being handled back into
 * an error_info.
 */
#include "runtime/errors.h"

#include <new>

#include <Standard_Failure.hxx>

void sys_error(err_mess_type number, std::string text) { throw acis_exception({number, std::move(text)}); }

void check_outcome(const outcome& result) {
  if (!result.ok()) throw acis_exception(*result.get_error_info());
}

error_info kernel::currentError() {
  try {
    // Rethrown so that the handlers can tell its type; with no exception being handled, this would
    // end the program.
    throw;
  } catch (const acis_exception& exception) {
    return exception.error();
  } catch (const Standard_Failure& failure) {
    return {API_FAILED, std::string("the geometric algorithm failed: ") + failure.GetMessageString()};
  } catch (const std::bad_alloc&) {
    return {API_OUT_OF_MEMORY, "out of memory"};
  } catch (const std::exception& exception) {
    return {API_FAILED, exception.what()};
  } catch (...) {
    return {API_FAILED, "the operation failed"};
  }
}
