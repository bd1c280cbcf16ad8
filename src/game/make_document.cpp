/*
 * Wraps a GameDocument in a private Host that forwards the front end's requests for the timeline,
 * close-up view and fields. The Host's lifetime is the document's time on the stage: its
 * constructor adds and starts it, its destructor removes it.
 */
#include "game/make_document.h"

#include "lib/services.h"

namespace game {
namespace {

class Host : public Document {
public:
  explicit Host(std::shared_ptr<GameDocument> doc) : doc_(std::move(doc)) {
    // Added before start(), so that frame 1 is shown with the document already on the stage.
    // Without a stage it still starts, with no parent.
    if (rt::Stage* stage = lib::services().stage) stage->addChild(doc_);
    doc_->start();
  }
  ~Host() override {
    if (rt::Container* parent = doc_->parent()) parent->removeChild(doc_.get());
  }

  rt::Clip& timeline() override { return *doc_; }
  rt::Clip* closeup() override { return &doc_->examine(); }
  std::optional<nlohmann::json> field(const std::string& name) const override { return doc_->fieldValue(name); }
  nlohmann::json fields() const override { return doc_->fieldValues(); }

  GameDocument& game() { return *doc_; }

private:
  std::shared_ptr<GameDocument> doc_;
};

}  // namespace

std::unique_ptr<Document> makeGameDocument(Content content) {
  return std::make_unique<Host>(std::make_shared<GameDocument>(std::move(content)));
}

GameDocument* gameDocumentOf(Document& document) {
  auto* host = dynamic_cast<Host*>(&document);
  return host ? &host->game() : nullptr;
}

}  // namespace game
