#pragma once

#include <string>
#include <string_view>

#include "HeaderList.h"

// Whether one of the "WWW-Authenticate" challenges of a response has the scheme Basic (in any
// case); a word in a parameter or a quoted string does not count.
bool OffersBasicScheme(const THeaderList& headers);

// The "Authorization" value for Basic credentials: "Basic " and the Base64 of "user:password".
std::string BasicAuthorization(std::string_view userName, std::string_view password);
