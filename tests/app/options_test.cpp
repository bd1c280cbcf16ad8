/*
 * Feeds argument lists to app::parseOptions and locale names to app::languageOfLocale, and
 * compares what comes back. Accepted command lines go through parse(), while the table of refusals
 * calls parseOptions itself, to see the empty result together with its message. The last test
 * changes the process environment that the default language depends on, and puts back what it
 * found.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A refusal comes back as default options, so a caller that passes no error pointer sees wrong
// fields, not a message.
app::Options parse(std::vector<const char*> args, std::string* error = nullptr) {
  args.insert(args.begin(), "escape");
  std::string e;
  auto o = app::parseOptions(static_cast<int>(args.size()), args.data(), e);
  if (error) *error = e;
  return o ? *o : app::Options{};
}

TEST(Options, SharedHeadlessAndWindowOptions) {
  // --ads=nofill tests the joined form of an option with its value; zh_TW must come out with a
  // hyphen.
  app::Options o = parse({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--lang", "zh_TW", "--platform", "ios",
                          "--config-base", "http://127.0.0.1:8080", "--ads=nofill", "--verbose"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.lang, "zh-TW");
  EXPECT_EQ(o.platform, "ios");
  EXPECT_EQ(o.configBase, "http://127.0.0.1:8080");
  EXPECT_FALSE(o.adsFill);
  EXPECT_TRUE(o.verbose);

  app::Options w = parse({"--window", "1280x853", "--fullscreen", "--renderer", "accelerated"});
  EXPECT_FALSE(w.headless);
  EXPECT_EQ(w.windowWidth, 1280);
  EXPECT_EQ(w.windowHeight, 853);
  EXPECT_TRUE(w.fullscreen);
  EXPECT_TRUE(w.accelerated);

  app::Options d = parse({});
  EXPECT_EQ(d.platform, "android");
  EXPECT_TRUE(d.adsFill);
  EXPECT_FALSE(d.accelerated);
  EXPECT_EQ(d.windowWidth, 960);
  EXPECT_EQ(d.windowHeight, 640);
  EXPECT_FALSE(d.contentDir.empty());
}

TEST(Options, BadValuesAreRefused) {
  // Messages are compared whole. 0x640 has the right shape but a zero width.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--window", "0x640"}, "--window: expected WIDTHxHEIGHT, found \"0x640\""},
      {{"--window", "960x"}, "--window: expected WIDTHxHEIGHT, found \"960x\""},
      {{"--renderer", "opengl"}, "--renderer: expected software|accelerated, found \"opengl\""},
      {{"--config-base", "ftp://x"}, "--config-base: needs an http or https address"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--lang"}, "--lang needs a value"},
      {{"--script", "x.txt"}, "--script needs --headless"},
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    std::vector<const char*> argv = args;
    argv.insert(argv.begin(), "escape");
    EXPECT_FALSE(app::parseOptions(static_cast<int>(argv.size()), argv.data(), error)) << message;
    EXPECT_EQ(error, message);
  }
}

TEST(Options, LanguageComesFromTheLocale) {
  // Encoding and @ suffixes are dropped. Chinese keeps a region: zh_HK gives zh-TW, bare zh gives
  // zh-CN.
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"zh_CN", "zh-CN"},       {"zh_CN.GB2312", "zh-CN"}, {"zh_TW.UTF-8", "zh-TW"},
      {"zh_HK", "zh-TW"},    {"zh", "zh-CN"},          {"it_IT@euro", "it"},      {"en_US.UTF-8", "en"},
      {"de_DE", "de"},       {"C", "en"},              {"POSIX", "en"},           {"", "en"},
      {"C.UTF-8", "en"},     {"zh-tw", "zh-TW"},       {"12_34", "en"},
  };
  for (const auto& [locale, lang] : cases) EXPECT_EQ(app::languageOfLocale(locale), lang) << locale;
}

TEST(Options, DefaultLanguageFollowsLcAllThenLang) {
  const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
  // Changing a variable can invalidate the pointer getenv gave, so the text is copied; saved then
  // tells only whether it was set.
  std::string keep[3];
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "it_IT.UTF-8", 1);
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(parse({}).lang, "ru");
  ::unsetenv("LC_ALL");
  EXPECT_EQ(parse({}).lang, "it");
  ::unsetenv("LANG");
  EXPECT_EQ(parse({}).lang, "en");
  EXPECT_EQ(parse({"--lang", "zh-CN"}).lang, "zh-CN");
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // By now all three are unset, so those that began unset need nothing.
  for (int i = 0; i < 3; ++i)
    if (saved[i]) ::setenv(names[i], keep[i].c_str(), 1);
}

}  // namespace
