#pragma once
// Opening links made from configuration values: an empty link, or one whose scheme the link
// service would refuse, opens nothing and says why in the log (by length: configuration texts
// are not logged in the clear).
#include <string>

namespace lib {

// True when the link was handed to the link service and admitted.
bool openLink(const char* caller, const std::string& link, bool newWindow = false);
// A target that begins with the maker's store-identifier prefix is a store identifier and
// goes to ShareUtil::gotoMarket; any other target is opened as a web address.
void openStoreOrWebTarget(const char* caller, const std::string& target);
// The store-identifier test of openStoreOrWebTarget.
bool isStoreIdentifier(const std::string& target);

}  // namespace lib
