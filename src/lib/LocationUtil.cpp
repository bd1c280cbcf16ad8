/*
 * Compares the device's language code exactly, so a bare "zh" counts as neither China nor Taiwan.
 */
#include "lib/LocationUtil.h"

#include "lib/services.h"

namespace lib {

std::string LocationUtil::language() { return services().device.language; }
bool LocationUtil::isLocatedInChina() { return language() == "zh-CN"; }
bool LocationUtil::isLocatedInTaiwan() { return language() == "zh-TW"; }
bool LocationUtil::isLocatedInRussian() { return language() == "ru"; }

}  // namespace lib
