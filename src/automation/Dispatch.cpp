/*
 * Frees an exception record's three strings, nulling each field so that clearing again frees
 * nothing.
 */
#include "Dispatch.h"

#include <utility>

void ClearExcepInfo(EXCEPINFO& info) {
  SysFreeString(std::exchange(info.bstrSource, nullptr));
  SysFreeString(std::exchange(info.bstrDescription, nullptr));
  SysFreeString(std::exchange(info.bstrHelpFile, nullptr));
}
