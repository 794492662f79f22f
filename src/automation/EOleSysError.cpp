/*
 * Settles the failure's message, looking up the code's system text only when the given one is
 * empty.
 */
#include "EOleSysError.h"

#include <utility>

#include "OleMessages.h"

EOleSysError::EOleSysError(std::string message, HRESULT errorCode)
    : EOleError(message.empty() ? SystemErrorMessage(errorCode) : std::move(message)),
      errorCode_(errorCode) {}
