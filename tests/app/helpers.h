/*
 * Plays a script through app::runHeadless inside the test's own process and hands back its exit
 * status and output lines. The document under play comes from a factory: the game's own, or one
 * that builds a timeline from inline JSON and lets the test set its fields. That document puts its
 * root clip on the stage held by lib::services(), so it can be built only while that stage is set.
 */
#pragma once
// Fixtures of the front-end tests: temporary folders, in-process and out-of-process runs of
// the headless runner, and a small document made from inline timeline data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "app/headless.h"
#include "app/options.h"
#include "game/document_api.h"
#include "lib/services.h"
#include "runtime/content.h"

namespace apptest {

using testsupport::TempDir;

// A closing newline adds no empty entry: "a\nb\n" gives two lines, and empty text gives none.
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

struct Played {
  int status = -1;
  std::vector<std::string> out;
  std::string last() const { return out.empty() ? "" : out.back(); }
};

// argv points into the strings of extra, which outlive the parse. Arguments that don't parse fail
// the test but still return default options.
inline app::Options options(const std::vector<std::string>& extra) {
  std::vector<const char*> argv{"escape", "--headless"};
  for (const auto& a : extra) argv.push_back(a.c_str());
  std::string error;
  auto o = app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
  EXPECT_TRUE(o) << error;
  return o ? *o : app::Options{};
}

// Plays a script in this process: from a file, or with "-" from a stream (interactive).
inline Played runScript(const std::string& script, const game::DocumentFactory& factory, bool interactive = false,
                     std::vector<std::string> extra = {}) {
  // Removed only on return, so the script file is there for the whole run.
  TempDir dir;
  std::istringstream in(script);
  std::ostringstream out;
  if (interactive) {
    extra.insert(extra.begin(), {"--script", "-"});
  } else {
    std::ofstream(dir.file("script.txt")) << script;
    extra.insert(extra.begin(), {"--script", dir.file("script.txt")});
  }
  Played r;
  r.status = app::runHeadless(options(extra), factory, in, out);
  r.out = lines(out.str());
  return r;
}

// A document made from inline timeline data, with fields set by its own code.
class FixtureDocument : public game::Document {
public:
  using Start = std::function<void(FixtureDocument&)>;
  FixtureDocument(const std::string& data, Start start) {
    auto def = std::make_shared<rt::TimelineDef>();
    rt::loadContent(nlohmann::json::parse(data), "fixture.json", library_, *def);
    // Stops the clip on frame 1, so it rests there until something moves it.
    def->setScript(1, [](rt::Clip& c) { c.stop(); });
    root_ = std::make_shared<rt::Clip>(def, &library_);
    root_->setName("root");
    lib::services().stage->addChild(root_);
    root_->start();
    // Runs last, when the clip is on the stage and started, so the test's code can reach it
    // through timeline().
    if (start) start(*this);
  }
  ~FixtureDocument() override {
    // The stage may already be gone from the services when the document is destroyed.
    if (lib::services().stage) lib::services().stage->removeChild(root_.get());
  }
  rt::Clip& timeline() override { return *root_; }
  rt::Clip* closeup() override { return nullptr; }
  std::optional<nlohmann::json> field(const std::string& name) const override {
    auto it = values.find(name);
    // No value means no such field; a field holding JSON null is still returned.
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  nlohmann::json fields() const override {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [k, v] : values) out[k] = v;
    return out;
  }
  std::map<std::string, nlohmann::json> values;

private:
  // The clip keeps a pointer to this library. Declared first, it is destroyed after root_.
  rt::Library library_;
  std::shared_ptr<rt::Clip> root_;
};

inline game::DocumentFactory fixture(const std::string& data, FixtureDocument::Start start = {}) {
  // Captures copies, so the factory can outlive its arguments and build a new document on each
  // call.
  return [data, start](const std::string&) { return std::make_unique<FixtureDocument>(data, start); };
}

}  // namespace apptest
