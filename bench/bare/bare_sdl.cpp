// The floor for start-up: a bare SDL2 program that opens a window and shows one picture
// (drawn into the window's framebuffer), then waits to be closed.
#include <SDL.h>

int main(int, char**) {
  // The plain framebuffer, as the game's software renderer uses: no OpenGL stack is loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640, 0);
  if (!window) return 1;
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return 1;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      row[x] = SDL_MapRGB(s->format, static_cast<Uint8>(40 + x * 200 / s->w), static_cast<Uint8>(60 + y * 180 / s->h), 150);
  }
  SDL_UnlockSurface(s);
  SDL_UpdateWindowSurface(window);
  SDL_Event e;
  while (SDL_WaitEvent(&e))
    if (e.type == SDL_QUIT) break;
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
