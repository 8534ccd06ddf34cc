#include "platform/native/SdlHost.h"

#include "platform/drawing/ArtLibrary.h"
#include "platform/drawing/RenderCaches.h"
#include "platform/native/RsvgSymbol.h"
#include "platform/native/StageRenderer.h"
#include "platform/scene/Loop.h"
#include "platform/system/Services.h"
#include "platform/system/Trace.h"

#include <SDL.h>
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdio>

namespace platform {

namespace {
class SdlServices : public Services::Backend {
  public:
    bool running = true;
    void keepAwake(bool on) override { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }
    void openUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            Trace::line(std::string("[SdlHost] cannot open ") + url + ": " + SDL_GetError());
    }
    // SDL 2 has no request for capitals, correction or suggestions: a desktop keyboard makes
    // none, and its input methods take no such hint through it.
    void textInput(bool on, const TextInputHints&) override {
        on ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    void exitApp(int) override { running = false; }
};

std::optional<Key> keyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_HOME:
        return Key::LineStart;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_END:
        return Key::LineEnd;
    case SDLK_AC_HOME:
        // A desktop keyboard's home key goes back like Escape: it does not leave the run.
        return Key::Escape;
    case SDLK_MENU:
        return Key::Menu;
    case SDLK_AC_SEARCH:
        return Key::Search;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

// The window's icon: the app's logo from its own artwork, drawn at 64 pixels.
void setIcon(SDL_Window* window) {
    auto symbol = ArtLibrary::instance().symbol("logoTesa");
    const auto* svg = dynamic_cast<const RsvgSymbol*>(symbol.get());
    if (!svg || svg->bounds().w <= 0 || svg->bounds().h <= 0) return;
    constexpr int kSize = 64;
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(cs);
    const Rect b = svg->bounds();
    const double k = kSize / std::max(b.w, b.h);
    cairo_translate(cr, (kSize - b.w * k) / 2, (kSize - b.h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -b.x, -b.y);
    svg->paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(cs);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(cs), kSize, kSize, 32,
                                           cairo_image_surface_get_stride(cs), SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    cairo_surface_destroy(cs);
}

} // namespace

int SdlHost::run(Runtime& runtime, int width, int height, std::chrono::steady_clock::time_point started,
                 WindowMeasure measure) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // A click into the window when it is not focused acts like any click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Trace::line(std::string("[SdlHost] cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 540, 960};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (width <= 0 || height <= 0) {
        height = std::min(1920, static_cast<int>(usable.h * 0.9));
        width = height * 9 / 16;
    }
    // The window opens inside the display's usable area, the title bar included: a larger size
    // is scaled down keeping its proportions.
    const double room = std::min(1.0, std::min(usable.w * 0.95 / width, usable.h * 0.9 / height));
    width = std::max(1, static_cast<int>(width * room));
    height = std::max(1, static_cast<int>(height * room));
    SDL_Window* window = SDL_CreateWindow("Grammatica", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
        setIcon(window);
    }
    // The picture is drawn in software: it goes to the window's own surface, and only the areas
    // drawn again travel to the screen, with no GPU stack loaded for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* windowSurface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!windowSurface) {
        Trace::line(std::string("[SdlHost] cannot open a window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_StopTextInput();
    SdlServices services;
    Services::instance().setBackend(&services);
    SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);

    Stage& stage = runtime.stage();
    int ow = windowSurface->w, oh = windowSurface->h;
    stage.setSize(ow, oh);
    // A high-density display gives the window more pixels than points: that is its pixel ratio.
    auto fitPixelRatio = [&] {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        stage.setPixelRatio(std::max(1.0, static_cast<double>(ow) / std::max(1, ww)));
    };
    fitPixelRatio();
    {
        bool fresh = true;
        int presents = 0;
        StageRenderer frame;
        double nextFrame = Loop::instance().now();
        SDL_Cursor* shown = arrow;
        Size minimum{0, 0};
        // Window points to the drawing's pixels, which differ on a high-density display.
        auto px = [&](int x, int y) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window, &ww, &wh);
            return std::pair<double, double>{x * static_cast<double>(ow) / std::max(1, ww),
                                             y * static_cast<double>(oh) / std::max(1, wh)};
        };
        while (services.running) {
            // Waits for the next frame, or for a timer that falls due before it (the start-up
            // wait ends on time, not on the frame after).
            const double timer = Loop::instance().nextTimerDue();
            const double until = timer >= 0 ? std::min(nextFrame, timer) : nextFrame;
            double wait = std::max(0.0, until - Loop::instance().now());
            SDL_Event ev;
            if (SDL_WaitEventTimeout(&ev, static_cast<int>(wait))) {
                do {
                    switch (ev.type) {
                    case SDL_QUIT:
                        services.running = false;
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (ev.button.button == SDL_BUTTON_LEFT) {
                            auto [x, y] = px(ev.button.x, ev.button.y);
                            stage.pointerDown(x, y);
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (ev.button.button == SDL_BUTTON_LEFT) {
                            auto [x, y] = px(ev.button.x, ev.button.y);
                            stage.pointerUp(x, y);
                        }
                        break;
                    case SDL_MOUSEWHEEL: {
                        const int dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                        int mx = 0, my = 0;
                        SDL_GetMouseState(&mx, &my);
                        auto [x, y] = px(mx, my);
                        // A touchpad's small movements count too.
                        if (ev.wheel.preciseY != 0)
                            stage.wheel(x, y, dir * static_cast<double>(ev.wheel.preciseY));
                        break;
                    }
                    case SDL_MOUSEMOTION: {
                        auto [x, y] = px(ev.motion.x, ev.motion.y);
                        stage.pointerMove(x, y);
                        break;
                    }
                    case SDL_TEXTINPUT:
                        stage.textInput(ev.text.text);
                        break;
                    case SDL_KEYDOWN: {
                        const SDL_Keycode sym = ev.key.keysym.sym;
                        const Uint16 mod = ev.key.keysym.mod;
                        // A key held down repeats for editing and moving, never for leaving or
                        // validating.
                        if (ev.key.repeat &&
                            (sym == SDLK_ESCAPE || sym == SDLK_RETURN || sym == SDLK_KP_ENTER ||
                             sym == SDLK_SPACE || sym == SDLK_AC_HOME || sym == SDLK_AC_BACK))
                            break;
                        // Ctrl+V and Shift+Insert paste the clipboard's text.
                        if ((sym == SDLK_v && (mod & KMOD_CTRL)) ||
                            (sym == SDLK_INSERT && (mod & KMOD_SHIFT))) {
                            if (char* clip = SDL_GetClipboardText()) {
                                stage.paste(clip);
                                SDL_free(clip);
                            }
                        } else if (sym == SDLK_TAB) {
                            stage.keyDown((mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
                        } else if (sym == SDLK_q && (mod & KMOD_CTRL)) {
                            services.running = false; // the system's quit shortcut
                        } else if (auto k = keyOf(sym)) {
                            stage.keyDown(*k);
                        }
                        break;
                    }
                    case SDL_APP_WILLENTERBACKGROUND:
                        stage.deactivate();
                        break;
                    case SDL_APP_DIDENTERFOREGROUND:
                        stage.activate();
                        break;
                    case SDL_WINDOWEVENT:
                        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            // A new size gives the window a new surface, drawn whole.
                            windowSurface = SDL_GetWindowSurface(window);
                            if (windowSurface) {
                                ow = windowSurface->w;
                                oh = windowSurface->h;
                            }
                            fresh = true;
                            stage.setSize(ow, oh);
                            fitPixelRatio();
                        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                            stage.deactivate();
                        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                            stage.activate();
                        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                            stage.markDirty();
                        }
                        break;
                    default:
                        break;
                    }
                } while (services.running && SDL_PollEvent(&ev));
            }
            if (!services.running) break;
            const double due = Loop::instance().nextTimerDue();
            const bool timerDue = due >= 0 && due <= Loop::instance().now();
            if (Loop::instance().now() + 0.5 < nextFrame && !timerDue) continue;
            if (Loop::instance().now() + 0.5 >= nextFrame)
                nextFrame = std::max(nextFrame + Runtime::kFrameMs, Loop::instance().now());
            runtime.turn();
            // The layout, made for the scale the app starts with, keeps the window from shrinking
            // below what it needs.
            if (Size m = stage.minimumSize(); m.w != minimum.w || m.h != minimum.h) {
                minimum = m;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window, &ww, &wh);
                SDL_SetWindowMinimumSize(window,
                                         std::max(1, static_cast<int>(m.w * ww / std::max(1, ow) + 0.5)),
                                         std::max(1, static_cast<int>(m.h * wh / std::max(1, oh) + 0.5)));
            }
            SDL_Cursor* wanted = stage.textCursor() ? ibeam : stage.handCursor() ? hand : arrow;
            if (wanted != shown) {
                shown = wanted;
                SDL_SetCursor(shown);
            }
            if (!stage.dirty() && !fresh) continue;
            if (!windowSurface) continue;
            const auto drawStart = std::chrono::steady_clock::now();
            if (measure.naiveRedraw) {
                RenderCaches::setEnabled(false);
                stage.markDirty();
            }
            // Only the areas drawn again travel to the window.
            std::vector<Rect> areas = frame.render(stage);
            if (fresh) {
                areas = {Rect{0, 0, stage.stageWidth(), stage.stageHeight()}};
                fresh = false;
            }
            cairo_surface_t* cs = frame.surface();
            int fw = cairo_image_surface_get_width(cs), fh = cairo_image_surface_get_height(cs);
            SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
                cairo_image_surface_get_data(cs), fw, fh, 32, cairo_image_surface_get_stride(cs),
                SDL_PIXELFORMAT_ARGB8888);
            if (!picture) continue;
            SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
            std::vector<SDL_Rect> rects;
            for (const Rect& a : areas) {
                SDL_Rect r{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.w + 0.999),
                           static_cast<int>(a.h + 0.999)};
                r.w = std::min(r.w, std::min(fw, windowSurface->w) - r.x);
                r.h = std::min(r.h, std::min(fh, windowSurface->h) - r.y);
                if (r.w <= 0 || r.h <= 0) continue;
                SDL_Rect to = r;
                SDL_BlitSurface(picture, &r, windowSurface, &to);
                rects.push_back(r);
            }
            SDL_FreeSurface(picture);
            if (!rects.empty())
                SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
            // The first pictures of a run, for the start-up benchmark: when each reached the screen.
            if ((presents < 40 || measure.traceFrames) && !rects.empty()) {
                ++presents;
                double drawn = 0;
                for (const SDL_Rect& r : rects)
                    drawn += static_cast<double>(r.w) * r.h;
                const auto ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                        .count();
                const auto cost =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                        .count();
                char costText[32];
                std::snprintf(costText, sizeof costText, "%.3f", cost);
                Trace::line("[SdlHost] frame " + std::to_string(presents) + " at " +
                            std::to_string(static_cast<long long>(ms)) + " ms, " +
                            std::to_string(static_cast<long long>(drawn)) + " px, drawn and sent in " +
                            costText + " ms");
            }
        }
    }
    Services::instance().setBackend(nullptr);
    SDL_FreeCursor(arrow);
    SDL_FreeCursor(hand);
    SDL_FreeCursor(ibeam);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Services::instance().exitCode().value_or(0);
}

} // namespace platform
