// Build step: draws the splash once, as the game's renderer draws it at the design size, and
// writes its pixels (cairo's RGB24 rows, as the window takes them) to OUT.raw and a C++
// source to OUT.cpp that builds them into the game with a hash of the art they were drawn
// from. The desktop shows them as its first frame without decoding, loading or drawing art:
// a compressed picture would cost more to unpack than the copy.
//   bake_splash ART_ROOT OUT
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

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

  std::ofstream cpp(out + ".cpp", std::ios::binary);
  cpp << "// Made by bake_splash from " << lib::Root::kSplashArt << ".svg; do not edit.\n"
      << "#include \"app/boot_splash.h\"\n\n"
      << "asm(\".section .rodata\\n.balign 64\\n.global esc_baked_splash\\nesc_baked_splash:\\n.incbin \\\"" << raw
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
