/*
 * Checks a scripted HTTP client: respond() ties an answer to an address, get() notes the request,
 * and poll() delivers what is due. Its clock moves only through advance(), so delays and time caps
 * are tested without real waiting. Each test hands out callbacks from a Recorder and reads the
 * results it has gathered.
 */
#include <gtest/gtest.h>

#include "platform/fake_http.h"

using platform::FakeHttp;
using platform::FakeResponse;
using platform::HttpOptions;
using platform::HttpResult;

namespace {

struct Recorder {
  std::vector<HttpResult> results;
  // The callback points back at this recorder, which has to stay alive and in place until the last
  // poll() that may deliver to it.
  platform::HttpCallback callback() {
    return [this](const HttpResult& r) { results.push_back(r); };
  }
};

TEST(FakeHttp, ScriptedAnswersArriveFromPollUnderTheSameCapsAsTheRealOne) {
  struct Case {
    const char* what;
    FakeResponse response;
    HttpOptions options;
    bool ok;
    int status;
    std::string errorHas;
  };
  HttpOptions small;
  small.maxBytes = 4;
  // A response lists status, body, whether the connection fails, the error text for that, polls to
  // wait and milliseconds to wait. With the failure flag set, the scripted 200 is ignored and the
  // status is 0.
  const Case cases[] = {
      {"success", {200, "{}", false, "", 0, 0}, {}, true, 200, ""},
      {"not found", {404, "gone", false, "", 0, 0}, {}, false, 404, "404"},
      {"server down", {200, "", true, "refused", 0, 0}, {}, false, 0, "refused"},
      {"over the size cap", {200, "12345", false, "", 0, 0}, small, false, 200, "larger than 4"},
  };
  for (const Case& c : cases) {
    FakeHttp http;
    Recorder rec;
    http.respond("http://cfg/x.json", c.response);
    http.get("http://cfg/x.json", c.options, rec.callback());
    EXPECT_TRUE(rec.results.empty()) << c.what;
    http.poll();
    ASSERT_EQ(rec.results.size(), 1u) << c.what;
    EXPECT_EQ(rec.results[0].ok, c.ok) << c.what;
    EXPECT_EQ(rec.results[0].status, c.status) << c.what;
    EXPECT_NE(rec.results[0].error.find(c.errorHas), std::string::npos) << c.what;
  }
}

TEST(FakeHttp, UnscriptedAddressesFailAndEveryRequestIsRecorded) {
  FakeHttp http;
  Recorder rec;
  http.get("http://a/1", {}, rec.callback());
  http.get("http://a/2", {}, rec.callback());
  // Requests are noted in get() itself, in order, before any poll() and whether or not an answer
  // is scripted.
  EXPECT_EQ(http.requests(), (std::vector<std::string>{"http://a/1", "http://a/2"}));
  http.poll();
  ASSERT_EQ(rec.results.size(), 2u);
  EXPECT_FALSE(rec.results[0].ok);
  EXPECT_EQ(rec.results[0].status, 0);
}

TEST(FakeHttp, DelaysInPollsAndOnTheClockAndTheTimeCap) {
  FakeHttp http;
  Recorder polls, clock, late;
  http.respond("http://a/polls", {200, "p", false, "", 2, 0});
  http.respond("http://a/clock", {200, "c", false, "", 0, 500});
  http.respond("http://a/late", {200, "l", false, "", 0, 5000});
  HttpOptions capped;
  capped.timeoutMs = 1000;
  http.get("http://a/polls", {}, polls.callback());
  http.get("http://a/clock", {}, clock.callback());
  http.get("http://a/late", capped, late.callback());
  http.poll();
  http.poll();
  EXPECT_TRUE(polls.results.empty());
  http.poll();
  ASSERT_EQ(polls.results.size(), 1u) << "two polls pass, the third delivers";
  // 499 + 1 tests the edge: an answer due at 500 ms is held at 499 and delivered at exactly 500.
  http.advance(499);
  http.poll();
  EXPECT_TRUE(clock.results.empty());
  http.advance(1);
  http.poll();
  ASSERT_EQ(clock.results.size(), 1u);
  EXPECT_EQ(clock.results[0].body, "c");
  EXPECT_EQ(http.pending(), 1);
  // The clock goes from 500 to 1000, the cap of the late request, whose answer is scripted for
  // 5000.
  http.advance(500);
  http.poll();
  ASSERT_EQ(late.results.size(), 1u) << "fails when the cap runs out, not when the answer would come";
  EXPECT_FALSE(late.results[0].ok);
  EXPECT_NE(late.results[0].error.find("1000 ms"), std::string::npos);
}

}  // namespace
