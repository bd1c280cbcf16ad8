/*
 * Renders small stages and checks single pixels, log lines, PNG files and the areas redrawn. A
 * table of scenes, each a function that fills a stage plus the pixels expected afterwards, covers
 * what a whole frame looks like; separate tests cover placeholders, buttons, the need for a new
 * frame and snapshots. The update tests draw one whole frame first, then change objects and let
 * the renderer redraw into that same surface. They bound the area it touches and compare the
 * result pixel by pixel with a new renderer's output.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "frame.h"

namespace rendertest {
namespace {

constexpr std::uint32_t kWhite = render::Renderer::kBackground;
constexpr std::uint32_t kBlue = 0x0000FF, kRed = 0xFF0000, kGreen = 0x00FF00;

// Probes are in pixels of the target, which equal stage units only when the target is 960 x 640.
struct Probe {
  int x, y;
  std::uint32_t rgb;
};

struct DrawCase {
  const char* name;
  int width, height;
  // A function rather than ready objects: the table is built once at start-up, while each test
  // fills a stage of its own.
  std::function<void(rt::Stage&)> build;
  std::vector<Probe> probes;
};

std::shared_ptr<rt::Container> group(double x, double y) {
  auto c = std::make_shared<rt::Container>();
  c->setX(x), c->setY(y);
  return c;
}

// Probes sit some pixels away from edges, where antialiasing would blend colours. Many of the
// white ones stand where a plausible mistake would leave colour. In the wider target, for example,
// x doubles and y stays: the box at 100..300 lands on 200..600, so 590 is inside and 615 outside.
const std::vector<DrawCase> kDrawCases = {
    {"filled rectangle", 960, 640, [](rt::Stage& s) { s.addChild(box(100, 100, 200, 100, 0x336699)); },
     {{200, 150, 0x336699}, {101, 101, 0x336699}, {50, 50, kWhite}, {305, 150, kWhite}}},
    {"ellipse", 960, 640,
     [](rt::Stage& s) {
       // The probe at (404, 104) lies in the corner of the bounding box: it is 96 of 100 across
       // and 46 of 50 down from the centre, so it is outside the ellipse but would be filled by a
       // rectangle.
       auto e = box(400, 100, 200, 100, 0x993366);
       e->setEllipse(true);
       s.addChild(e);
     },
     {{500, 150, 0x993366}, {404, 104, kWhite}}},
    {"stretched exactly to a wider target", 1920, 640,
     [](rt::Stage& s) { s.addChild(box(100, 100, 200, 100, 0x336699)); },
     {{400, 150, 0x336699}, {590, 190, 0x336699}, {615, 150, kWhite}}},
    {"rotated about its origin", 960, 640,
     [](rt::Stage& s) {
       // Turning about the centre instead would cover x 490..510, y 210..410 and miss the red
       // probe at (390, 450). The white probes lie where the unturned bar would be.
       auto r = box(400, 300, 200, 20, kRed);
       r->setRotation(90);  // now covers x 380..400, y 300..500
       s.addChild(r);
     },
     {{390, 450, kRed}, {550, 310, kWhite}, {410, 305, kWhite}}},
    {"nested transforms compose", 960, 640,
     [](rt::Stage& s) {
       // The outer scale also applies to the inner offset: 100 + 2 * 10 = 120, and the side of 10
       // becomes 20. With an unscaled offset the box would start at 110 and colour the probe at
       // 115.
       auto outer = group(100, 100);
       outer->setScale(2, 2);
       auto inner = group(10, 10);
       inner->addChild(box(0, 0, 10, 10, kBlue));  // stage 120..140
       outer->addChild(inner);
       s.addChild(outer);
     },
     {{130, 130, kBlue}, {121, 139, kBlue}, {115, 115, kWhite}, {145, 130, kWhite}}},
    {"invisible object and subtree draw nothing", 960, 640,
     [](rt::Stage& s) {
       auto hidden = box(0, 0, 100, 100, kRed);
       hidden->setVisible(false);
       s.addChild(hidden);
       auto c = group(200, 0);
       c->addChild(box(0, 0, 100, 100, kRed));
       c->setVisible(false);
       s.addChild(c);
       auto clear = box(400, 0, 100, 100, kRed);
       clear->setAlpha(0);
       s.addChild(clear);
     },
     {{50, 50, kWhite}, {250, 50, kWhite}, {450, 50, kWhite}}},
    {"later children draw on top; the overlay above all", 960, 640,
     [](rt::Stage& s) {
       // The overlay is filled first on purpose: its place above the stage must not depend on the
       // order of adding. At (40, 40) all three boxes overlap and green has to win.
       s.overlay().addChild(box(0, 0, 50, 50, kGreen));
       s.addChild(box(0, 0, 100, 100, kRed));
       s.addChild(box(25, 25, 100, 100, kBlue));
     },
     {{10, 10, kGreen}, {40, 40, kGreen}, {60, 60, kBlue}, {10, 80, kRed}}},
    {"alpha 0.5 blends with what is below", 960, 640,
     [](rt::Stage& s) {
       // Half of black over white is about 127.5 per channel, so 0x7F and 0x80 both pass within
       // the tolerance of near().
       auto half = box(0, 0, 100, 100, 0x000000);
       half->setAlpha(0.5);
       s.addChild(half);
     },
     {{50, 50, 0x808080}}},
    {"container alpha applies to its children as one picture", 960, 640,
     [](rt::Stage& s) {
       auto c = group(0, 0);
       // If each child were blended by itself, the overlap would get 255 * 0.5 * 0.5, about 0x40.
       // The group has to be drawn opaque first and then blended once, which gives 0x80 at all
       // three probes.
       c->addChild(box(0, 0, 100, 100, 0x000000));
       c->addChild(box(50, 0, 100, 100, 0x000000));  // overlap 50..100 is not darker
       c->setAlpha(0.5);
       s.addChild(c);
     },
     {{25, 50, 0x808080}, {75, 50, 0x808080}, {125, 50, 0x808080}}},
    {"svg art fills its box (stretched, not fitted)", 960, 640,
     [](rt::Stage& s) { s.addChild(art("halves", 0, 0, 100, 100)); },
     {{25, 90, kRed}, {75, 10, kGreen}, {25, 10, kRed}}},
    {"tinted svg: the tint where the art is opaque, nothing elsewhere", 960, 640,
     [](rt::Stage& s) {
       auto c = art("circle", 0, 0, 100, 100);
       c->setTint(kGreen);
       s.addChild(c);
       // The same art without a tint follows in the same frame, so a tinted picture kept by the
       // renderer must not be reused for the plain one.
       auto plain = art("circle", 100, 0, 100, 100);
       s.addChild(plain);
     },
     {{50, 50, kGreen}, {5, 5, kWhite}, {95, 50, kWhite}, {150, 50, kBlue}}},
    {"tint and alpha together", 960, 640,
     [](rt::Stage& s) {
       auto c = art("circle", 0, 0, 100, 100);
       c->setTint(0x000000);
       c->setAlpha(0.5);
       s.addChild(c);
     },
     {{50, 50, 0x808080}, {5, 5, kWhite}}},
    {"a container's tint covers its whole subtree", 960, 640,
     [](rt::Stage& s) {
       // (105, 5) is inside the circle's box but outside the circle, and (75, 25) is the gap
       // between the children: the tint follows what was drawn, not the bounds.
       auto c = group(0, 0);
       c->addChild(box(0, 0, 50, 50, kBlue));
       c->addChild(art("circle", 100, 0, 100, 100));
       c->setTint(kRed);
       s.addChild(c);
     },
     {{25, 25, kRed}, {150, 50, kRed}, {105, 5, kWhite}, {75, 25, kWhite}}},
    {"rotated art uses its raster through the rotation", 960, 640,
     [](rt::Stage& s) {
       auto h = art("halves", 300, 100, 100, 100);
       // The left half, local x 0..50, ends up at 300 - 50 .. 300, so the red probe is at 275 and
       // the green one at 225.
       h->setRotation(180);  // covers 200..300 x 0..100, red half now on the right
       s.addChild(h);
     },
     {{275, 50, kRed}, {225, 50, kGreen}, {350, 150, kWhite}}},
};

class DrawTest : public RenderTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, PixelsMatch) {
  const DrawCase& c = GetParam();
  c.build(stage);
  draw(c.width, c.height);
  for (const Probe& p : c.probes) EXPECT_TRUE(near(at(p.x, p.y), p.rgb)) << "at " << p.x << "," << p.y;
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// Two cases that differ only in punctuation would therefore collide. The cast keeps isalnum()
// defined for negative char values.
INSTANTIATE_TEST_SUITE_P(Renderer, DrawTest, testing::ValuesIn(kDrawCases), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// What the renderer draws where the runtime says the object is (hit testing included).
TEST_F(RenderTest, DrawsEveryObjectWhereTheRuntimePlacesIt) {
  struct Layout {
    double x, y, rotation, scale;
  };
  // Rotations of both signs and scales below and above 1, so that a wrong order or sign in the
  // composed transform moves some leaf off its expected pixel.
  const Layout layouts[] = {{480, 320, 30, 1.5}, {200, 400, -135, 0.75}, {700, 150, 90, 2}};
  std::vector<std::shared_ptr<rt::Picture>> leaves;
  std::uint32_t colors[] = {0xCC2222, 0x22AA22, 0x2222CC};
  for (int i = 0; i < 3; ++i) {
    auto outer = group(layouts[i].x, layouts[i].y);
    outer->setRotation(layouts[i].rotation);
    outer->setScale(layouts[i].scale, layouts[i].scale);
    auto inner = group(20, -10);
    inner->setRotation(-20);
    auto leaf = box(5, 5, 60, 30, colors[i]);
    inner->addChild(leaf);
    outer->addChild(inner);
    stage.addChild(outer);
    leaves.push_back(leaf);
  }
  // 1.5 times the stage in both directions, hence the factor 1.5 from stage points to pixels
  // below.
  draw(1440, 960);
  for (int i = 0; i < 3; ++i) {
    // Local coordinates start at the leaf's own corner, so (30, 15) is the middle of its 60 x 30
    // box. For the last layout this gives about (706.4, 269.5) on the stage and pixel (1059, 404).
    rt::Point centre = leaves[i]->localToStage({30, 15});
    EXPECT_EQ(stage.hitTest(centre), leaves[i]->parent());  // a picture's container takes its taps
    EXPECT_TRUE(near(at(int(centre.x * 1.5), int(centre.y * 1.5)), colors[i])) << "leaf " << i;
    // Just outside its own box, along its local x axis.
    rt::Point beyond = leaves[i]->localToStage({70, 15});
    // Local x 70 is 10 past the edge. Even at the smallest scale that is 10 * 0.75 * 1.5 = 11
    // pixels, well clear of the soft edge.
    EXPECT_TRUE(near(at(int(beyond.x * 1.5), int(beyond.y * 1.5)), kWhite)) << "leaf " << i;
  }
}

TEST_F(RenderTest, MissingOrBadArtDrawsAPlaceholderAndLogsOncePerName) {
  struct Bad {
    const char* art;
    const char* logPart;
  };
  // Three ways to fail: no such file, a file that does not load, and a name that climbs out of the
  // directory with "..", which is refused.
  const Bad bad[] = {{"nope/missing", "nope/missing"}, {"broken", "broken"}, {"../render/fixtures/circle", "refused"}};
  int x = 0;
  for (const Bad& b : bad) {
    auto p = art(b.art, x, 100, 200, 100);
    p->setCaption("Door");
    stage.addChild(p);
    x += 250;
  }
  draw();
  draw(480, 320);  // new size, same names: no new log lines
  draw();
  x = 0;
  for (const Bad& b : bad) {
    EXPECT_TRUE(near(at(x + 10, 180), 0xBDBDBD)) << b.art;  // the grey inside
    // The wide tolerance allows for an outline blended with its surroundings in the box's first
    // column. It accepts 45..125 per channel, which still excludes the grey inside (189) and the
    // white background (255).
    EXPECT_TRUE(near(at(x + 0, 150), 0x555555, 40)) << b.art;   // its outline
    EXPECT_EQ(logLinesWith(b.logPart), 1) << b.art;
    x += 250;
  }
  // The caption is drawn: dark ink in the middle of the first box.
  bool ink = false;
  // The placeholder's grey is 0xBD, so anything below 0x80 here can only come from the caption. No
  // exact colour is asked for, because thin glyph strokes are antialiased.
  for (int px = 60; px < 140 && !ink; ++px)
    for (int py = 135; py < 165 && !ink; ++py) ink = at(px, py).r < 0x80;
  EXPECT_TRUE(ink);
}

TEST_F(RenderTest, ButtonsDrawTheArtOfTheirStateOrTheirFillAndLabel) {
  auto b = std::make_shared<rt::SimpleButton>();
  b->setX(0), b->setY(0), b->setSize(100, 100);
  b->upArt = "circle";
  b->downArt = "halves";
  stage.addChild(b);
  auto flat = std::make_shared<rt::SimpleButton>();
  flat->setX(200), flat->setY(0), flat->setSize(300, 80);
  flat->fill = 0x3A6EA5;
  flat->label = "Play";
  stage.addChild(flat);

  draw();
  // The two arts differ at (5, 5): the circle leaves the corner white, while the halves fill it
  // with red. That pixel tells which state's art was drawn.
  EXPECT_TRUE(near(at(50, 50), kBlue));
  EXPECT_TRUE(near(at(5, 5), kWhite));
  EXPECT_TRUE(near(at(205, 5), 0x3A6EA5));
  int light = 0;  // a light label on the dark fill
  // Row 40 is the middle of the 80 high button, and x 300..400 surrounds its centre at 350. The
  // fill's red is only 0x3A, so a value above 0xC0 means label ink.
  for (int px = 300; px < 400; ++px) light += at(px, 40).r > 0xC0;
  EXPECT_GT(light, 0);

  b->setState(rt::SimpleButton::State::Down);
  draw();
  EXPECT_TRUE(near(at(5, 5), kRed));
  EXPECT_TRUE(near(at(95, 95), kGreen));
}

TEST_F(RenderTest, NeedsRenderOnlyAfterAChangeOrResize) {
  auto p = box(0, 0, 10, 10, kRed);
  stage.addChild(p);
  EXPECT_TRUE(renderer.needsRender(stage, 960, 640));
  draw();
  EXPECT_FALSE(renderer.needsRender(stage, 960, 640));
  EXPECT_TRUE(renderer.needsRender(stage, 961, 640));
  p->setX(0);  // not a change
  EXPECT_FALSE(renderer.needsRender(stage, 960, 640));
  p->setX(5);
  EXPECT_TRUE(renderer.needsRender(stage, 960, 640));
  // A snapshot is not what the window shows: it must not swallow the pending frame.
  std::string file = testing::TempDir() + "/needs.png";
  ASSERT_TRUE(renderer.writePng(stage, file));
  EXPECT_TRUE(renderer.needsRender(stage, 960, 640));
  draw();
  EXPECT_FALSE(renderer.needsRender(stage, 960, 640));
  // This stage is empty and has never been drawn. The renderer must remember which stage it
  // showed, not merely that nothing has changed.
  rt::Stage other;
  EXPECT_TRUE(renderer.needsRender(other, 960, 640));
  std::remove(file.c_str());
}

TEST_F(RenderTest, WritePngSavesTheStageAtTheGivenSize) {
  stage.addChild(box(0, 0, 480, 320, 0x336699));
  std::string file = testing::TempDir() + "/shot.png";
  // Half size: the box of 480 x 320 stage units becomes 240 x 160 pixels, so (100, 100) is inside
  // and (300, 200) outside.
  ASSERT_TRUE(renderer.writePng(stage, file, 480, 320));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 480);
  EXPECT_EQ(cairo_image_surface_get_height(png), 320);
  EXPECT_TRUE(near(pixelOf(png, 100, 100), 0x336699));
  EXPECT_TRUE(near(pixelOf(png, 300, 200), kWhite));
  cairo_surface_destroy(png);
  std::remove(file.c_str());

  EXPECT_FALSE(renderer.writePng(stage, testing::TempDir() + "/no/such/dir/shot.png"));
  EXPECT_EQ(logLinesWith("snapshot not written"), 1);
  // A width of 0 is refused before any file is made. The earlier file was removed above, so its
  // absence afterwards proves that.
  EXPECT_FALSE(renderer.writePng(stage, file, 0, 640));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Strips kept free beside the stage: the stage is drawn smaller in what is left, the rest of
// the screen dark.
TEST_F(RenderTest, AStageBesideStripsStandsInItsViewportOnADarkScreen) {
  stage.addChild(box(0, 0, 960, 640, 0x336699));
  // 640 - 160 leaves 480 rows, a scale of 0.75, so the width is 720 and (960 - 720) / 2 = 120
  // stays dark on each side. Unlike a plain resize, strips keep the stage's proportions.
  stage.setScreenStrips(0, 160);  // the stage at (120, 0), 720 x 480
  draw();
  EXPECT_TRUE(near(at(480, 240), 0x336699));
  EXPECT_TRUE(near(at(125, 475), 0x336699));
  for (auto [x, y] : {std::pair{60, 240}, {900, 240}, {480, 600}, {115, 475}, {480, 485}})
    EXPECT_TRUE(near(at(x, y), render::Renderer::kLetterbox)) << x << "," << y;
}

// A window's frame: drawn whole once, then only updated, as the desktop does.
class UpdateTest : public RenderTest {
protected:
  // update() draws into the surface left here, so this has to run first, and at the 960 x 640 that
  // the other helpers assume.
  void first() {
    draw();
    drawn_.clear();
  }
  std::vector<render::Box> update() {
    drawn_ = renderer.update(stage, frame_, 960, 640);
    return drawn_;
  }
  // Reads the boxes of the last update(). x1 and y1 are exclusive, and boxes that overlap count
  // twice.
  long area() const {
    long n = 0;
    for (const auto& b : drawn_) n += long(b.x1 - b.x0) * (b.y1 - b.y0);
    return n;
  }
  // Every pixel as a renderer drawing the stage afresh draws it.
  testing::AssertionResult matchesFreshRender() {
    // A new renderer has no cached art and no memory of earlier frames. The comparison has no
    // tolerance, so a partial redraw must give identical pixels even along soft edges.
    render::Renderer fresh{kFixtures};
    cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
    fresh.render(stage, whole, 960, 640);
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 960; ++x) {
        Rgba a = pixelOf(frame_, x, y), b = pixelOf(whole, x, y);
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
          if (!wrong++) firstX = x, firstY = y;
        }
      }
    cairo_surface_destroy(whole);
    if (!wrong) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ, first at " << firstX << "," << firstY;
  }
  std::vector<render::Box> drawn_;
};

TEST_F(UpdateTest, AChangeUnderAnOpaqueCoverDrawsNothing) {
  auto below = art("halves", 100, 100, 200, 200);
  auto words = label("under", 300, 300, 200, 40);
  auto clip = group(500, 100);
  clip->addChild(box(0, 0, 50, 50, kRed));
  clip->setAlpha(0.5);
  stage.addChild(below);
  stage.addChild(words);
  stage.addChild(clip);
  stage.addChild(box(0, 0, 960, 640, kBlue));  // the cover, flat
  first();
  // Nothing under the cover was even made ready for drawing.
  EXPECT_EQ(renderer.cache().parseCount(), 0u);
  EXPECT_EQ(renderer.cache().rasterCount(), 0u);
  // Applied one after another to the same stage, so each starts from the state the previous one
  // left. Index 0 puts the new box beneath the cover.
  const std::vector<std::function<void()>> changes = {
      [&] { below->setX(150); },        [&] { below->setRotation(30); }, [&] { words->setText("changed"); },
      [&] { clip->setAlpha(0.7); },     [&] { below->setVisible(false); },
      [&] { stage.addChildAt(box(10, 10, 30, 30, kGreen), 0); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    // The stage has changed, so a frame is due; only update() finds that nothing visible did. It
    // must then count the stage as shown although it drew nothing, or the frame would stay pending
    // forever.
    EXPECT_TRUE(renderer.needsRender(stage, 960, 640)) << i;
    EXPECT_TRUE(update().empty()) << "change " << i;
    EXPECT_FALSE(renderer.needsRender(stage, 960, 640)) << i;
  }
  EXPECT_EQ(renderer.fullRedraws(), 1);
  EXPECT_EQ(renderer.partialRedraws(), 0);
  EXPECT_EQ(renderer.cache().rasterCount(), 0u);
  EXPECT_TRUE(near(at(200, 200), kBlue));
}

// hidden, at y 100..150, lies wholly under the picture, while peeking spans 500..600 and shows its
// lowest 60 rows. A partly covered object must still be redrawn.
TEST_F(UpdateTest, OpaqueArtCoversWhatLiesWhollyBelowIt) {
  auto hidden = box(100, 100, 50, 50, kRed);
  auto peeking = box(900, 500, 50, 100, kRed);  // reaches below the room picture's 540
  stage.addChild(hidden);
  stage.addChild(peeking);
  stage.addChild(art("room", 0, 0, 960, 540));
  first();
  hidden->setFill(kGreen);
  EXPECT_TRUE(update().empty());
  peeking->setFill(kGreen);
  EXPECT_FALSE(update().empty());
  EXPECT_TRUE(near(at(920, 580), kGreen));
  EXPECT_TRUE(matchesFreshRender());
}

TEST_F(UpdateTest, ChangesNobodyCanSeeDrawNothing) {
  auto shown = box(0, 0, 100, 100, kRed);
  auto invisible = box(200, 0, 100, 100, kRed);
  invisible->setVisible(false);
  auto offStage = box(1000, 0, 100, 100, kRed);
  auto clear = box(400, 0, 100, 100, kRed);
  clear->setAlpha(0);
  for (auto& p : {shown, invisible, offStage, clear}) stage.addChild(p);
  first();
  invisible->setX(250);
  offStage->setY(100);
  clear->setFill(kGreen);
  shown->setFill(kRed);  // the same value
  auto hotspot = std::make_shared<rt::SimpleButton>();
  hotspot->setSize(100, 100);
  stage.addChild(hotspot);  // an invisible hotspot
  EXPECT_TRUE(update().empty());
}

// Drawing only what changed ends in the same pixels as drawing everything.
TEST_F(UpdateTest, UpdatesEndAsAFreshRenderWouldDraw) {
  auto back = art("room", 0, 0, 960, 540);
  auto lamp = art("lamp", 100, 300, 50, 100);
  auto key = art("key", 400, 400, 48, 48);
  key->setRotation(20);
  auto tinted = art("circle", 600, 300, 60, 60);
  tinted->setTint(kGreen);
  auto faded = group(700, 100);
  faded->addChild(box(0, 0, 80, 80, kRed));
  faded->addChild(art("halves", 40, 40, 80, 80));
  faded->setAlpha(0.5);
  auto text = label("3 2 1", 20, 20, 200, 40);
  auto bar = box(0, 540, 960, 100, 0x3B3B46);
  for (auto o : std::vector<rt::ObjectPtr>{back, lamp, key, tinted, faded, text, bar}) stage.addChild(o);
  first();
  struct Change {
    const char* name;
    std::function<void()> apply;
    long maxArea;  // pixels drawn at most
  };
  // Each limit is close to the union of the old and new places. The lamp, 50 x 100, moves from x
  // 100 to 130 and touches 100..180, so 80 * 100 = 8000 pixels against a limit of 8160. The bar
  // sweeps y 500..640, which is 140 rows, and two more are allowed.
  const std::vector<Change> changes = {
      {"a picture moves", [&] { lamp->setX(130); }, 80 * 102},
      {"a turned picture turns", [&] { key->setRotation(22); }, 90 * 90},
      {"a tint changes", [&] { tinted->setTint(kRed); }, 62 * 62},
      {"a group fades", [&] { faded->setAlpha(0.8); }, 125 * 125},
      {"a text changes", [&] { text->setText("1 2 3"); }, 202 * 42},
      {"a picture hides and shows", [&] { lamp->setVisible(false); }, 52 * 102},
      {"two pictures change at once", [&] { lamp->setVisible(true), key->setX(480); }, 2 * 90 * 90},
      {"a picture is stacked on top", [&] { stage.addChild(lamp); }, 960 * 640},
      {"a picture leaves", [&] { stage.removeChild(tinted.get()); }, 62 * 62},
      {"the bar covers more", [&] { bar->setY(500); }, 960 * 142},
      {"a strip is kept free below the stage", [&] { stage.setScreenStrips(0, 100); }, 960 * 640},
      {"the strip goes", [&] { stage.setScreenStrips(0, 0); }, 960 * 640},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_FALSE(update().empty()) << c.name;
    // area() reads what the update() above stored, so the order of these checks matters. As
    // changes pile up on one surface, a stale pixel left by one step also shows in later
    // comparisons.
    EXPECT_LE(area(), c.maxArea) << c.name;
    EXPECT_TRUE(matchesFreshRender()) << c.name;
  }
  EXPECT_EQ(renderer.fullRedraws(), 4);  // the first frame, the restacking, the stage moving twice
}

}  // namespace
}  // namespace rendertest
