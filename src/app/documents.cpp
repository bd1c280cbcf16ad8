#include "app/documents.h"

#include "app/test_document.h"

namespace app {

game::DocumentFactory defaultDocument() { return makeTestDocument; }

}  // namespace app
