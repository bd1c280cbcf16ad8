#include <csignal>
#include <iostream>

#include "app/desktop.h"
#include "app/documents.h"
#include "app/headless.h"
#include "app/options.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and is handled like any failed write; the
  // default action would kill the game in the middle of a save.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto options = app::parseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "escape: " << error << "\n\n" << app::kUsage;
    return 2;
  }
  if (options->help) {
    std::cout << app::kUsage;
    return 0;
  }
  if (options->headless) return app::runHeadless(*options, app::defaultDocument(), std::cin, std::cout);
  return app::runDesktop(*options, app::defaultDocument());
}
