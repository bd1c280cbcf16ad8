// Build step: draws the splash once, as the game's renderer draws it at the design size, and
// writes its pixels (cairo's RGB24 rows, as the window takes them) to OUT.raw and a C++
// source to OUT.cpp that builds them into the game with a hash of the art they were drawn
// from. The desktop shows them as its first frame without decoding, loading or drawing art:
// a compressed picture would cost more to unpack than the copy. The window's icon is drawn
// the same way into OUT_icon.raw, so that setting it loads no art either.
//   bake_splash ART_ROOT OUT
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot_splash.h"
#include "lib/Root.h"
#include "render/art_cache.h"
#include "render/renderer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bake_splash ART_ROOT OUT\n";
    return 2;
  }
  const std::string artRoot = argv[1], out = argv[2];
  const std::string svgFile = artRoot + "/" + lib::Root::kSplashArt + ".svg";
  std::string art, why;
  if (!render::readArtFile(svgFile, art, why)) {
    std::cerr << "bake_splash: cannot read " << svgFile << ": " << why << "\n";
    return 1;
  }
  if (art.empty()) {
    std::cerr << "bake_splash: " << svgFile << " is empty\n";
    return 1;
  }

  const int w = static_cast<int>(rt::Stage::kDesignWidth), h = static_cast<int>(rt::Stage::kDesignHeight);
  rt::Stage stage;
  auto splash = std::make_shared<rt::Picture>();
  splash->setArt(lib::Root::kSplashArt);
  splash->setSize(w, h);
  stage.addChild(splash);
  render::Renderer renderer(artRoot);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  renderer.render(stage, surface, w, h);
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const std::string raw = out + ".raw";
  std::ofstream pixels(raw, std::ios::binary);
  pixels.write(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)), std::streamsize(stride) * h);
  cairo_surface_destroy(surface);
  pixels.close();
  if (!pixels) {
    std::cerr << "bake_splash: cannot write " << raw << "\n";
    return 1;
  }

  // The icon with straight alpha: SDL does not take premultiplied pixels.
  const std::string iconRaw = out + "_icon.raw";
  {
    render::ArtCache cache(artRoot);
    cairo_surface_t* icon = cache.artRaster(app::kIconArt, app::kIconSide, app::kIconSide);
    if (!icon || cairo_image_surface_get_width(icon) != app::kIconSide ||
        cairo_image_surface_get_height(icon) != app::kIconSide) {
      std::cerr << "bake_splash: cannot draw " << app::kIconArt << "\n";
      return 1;
    }
    cairo_surface_flush(icon);
    const bool opaque = cairo_image_surface_get_format(icon) == CAIRO_FORMAT_RGB24;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(app::kIconSide) * app::kIconSide);
    for (int y = 0; y < app::kIconSide; ++y) {
      auto row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(icon) +
                                                        std::ptrdiff_t(y) * cairo_image_surface_get_stride(icon));
      for (int x = 0; x < app::kIconSide; ++x) {
        const std::uint32_t p = row[x], a = opaque ? 0xFF : p >> 24;
        std::uint32_t straight = a << 24;
        if (a)
          for (int shift : {16, 8, 0})
            straight |= std::min<std::uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
        rows[std::size_t(y) * app::kIconSide + std::size_t(x)] = straight;
      }
    }
    std::ofstream file(iconRaw, std::ios::binary);
    file.write(reinterpret_cast<const char*>(rows.data()), std::streamsize(rows.size() * sizeof(std::uint32_t)));
    if (!file) {
      std::cerr << "bake_splash: cannot write " << iconRaw << "\n";
      return 1;
    }
  }

  std::ofstream cpp(out + ".cpp", std::ios::binary);
  cpp << "// Made by bake_splash from " << lib::Root::kSplashArt << ".svg and " << app::kIconArt
      << ".svg; do not edit.\n"
      << "#include \"app/boot_splash.h\"\n\n"
      << "asm(\".section .rodata\\n.balign 64\\n.global esc_baked_splash\\nesc_baked_splash:\\n.incbin \\\"" << raw
      << "\\\"\\n.previous\\n\");\n"
      << "asm(\".section .rodata\\n.balign 64\\n.global esc_baked_icon\\nesc_baked_icon:\\n.incbin \\\"" << iconRaw
      << "\\\"\\n.previous\\n\");\n\n"
      << "namespace app {\n"
      << "const std::uint64_t kBakedSplashArtHash = " << app::artHash(art) << "ull;\n"
      << "const int kBakedSplashStride = " << stride << ";\n"
      << "}  // namespace app\n";
  if (!cpp) {
    std::cerr << "bake_splash: cannot write " << out << ".cpp\n";
    return 1;
  }
  return 0;
}
