/*
 * Holds the single services record; installing copies over the whole of it.
 */
#include "lib/services.h"

namespace lib {
namespace {
Services g_services;
}

void installServices(const Services& s) { g_services = s; }
Services& services() { return g_services; }

}  // namespace lib
