/*
 * Draws the video and toast as HTML elements over the canvas and passes the player's wishes back
 * to the game. Calls go from C++ into JavaScript with their strings as UTF-8 pointers. Nothing
 * calls back the other way: listeners for the Skip button, Escape and the browser's Back just set
 * flags on Module.orvBridge, and the game collects them by polling. That object also holds the
 * elements, so it has to be set up before an overlay function is used; constructing a BrowserPage
 * does so. The console and address functions work without it.
 */
#include "bridge/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace orv {

namespace {
// clang-format off
// The overlays' elements, made once. Sizes are in the game's canvas units
// (--u: CSS pixels a unit), as the desktop's overlay layouts give them.
EM_JS(void, orv_bridge_init, (), {
  if (Module.orvBridge) return;
  const style = document.createElement("style");
  style.textContent = `
    .orv-layer { position: fixed; pointer-events: none; overflow: hidden; z-index: 10; --u: 1px;
                 font-family: "orv-ui", sans-serif; color: #fff; user-select: none; -webkit-user-select: none; }
    .orv-layer[hidden] { display: none; }
    .orv-video { pointer-events: auto; background: #0b1018f2; }
    .orv-video > *, .orv-screen > * { position: absolute; left: 50%; top: 50%; box-sizing: border-box; }
    .orv-screen { width: calc(640 * var(--u)); height: calc(360 * var(--u)); border-radius: calc(28 * var(--u));
                  background: #26344c; box-shadow: 0 calc(4 * var(--u)) 0 #0000004d;
                  transform: translate(-50%, calc(-50% - 80 * var(--u))); }
    .orv-play { width: calc(136 * var(--u)); height: calc(136 * var(--u)); border-radius: 50%; background: #ffffff24;
                transform: translate(-50%, calc(-50% - 24 * var(--u))); }
    .orv-play::before { content: ""; position: absolute; left: 50%; top: 50%; width: calc(88 * var(--u));
                        height: calc(88 * var(--u)); margin: calc(-44 * var(--u)); border-radius: 50%; background: #e5503d;
                        box-shadow: inset 0 0 0 calc(3 * var(--u)) #9a2921; }
    .orv-play::after { content: ""; position: absolute; left: calc(50% - 11 * var(--u)); top: calc(50% - 20 * var(--u));
                       border-style: solid; border-color: transparent; border-left-color: #fff;
                       border-width: calc(20 * var(--u)) 0 calc(20 * var(--u)) calc(32 * var(--u)); }
    .orv-caption { top: auto; bottom: calc(28 * var(--u)); width: calc(592 * var(--u)); transform: translateX(-50%);
                   font-size: calc(28 * var(--u)); line-height: calc(56 * var(--u)); text-align: center; color: #ffffffb3;
                   white-space: nowrap; }
    .orv-progress { width: calc(640 * var(--u)); height: calc(10 * var(--u)); background: #ffffff33;
                    transform: translate(-50%, calc(-50% + 128 * var(--u))); }
    .orv-fill { position: absolute; left: 0; top: 0; bottom: 0; width: 0; background: #5cc26f; }
    .orv-countdown { width: calc(640 * var(--u)); transform: translate(-50%, calc(-50% + 180 * var(--u)));
                     font-size: calc(30 * var(--u)); line-height: calc(56 * var(--u)); text-align: center; white-space: nowrap; }
    .orv-skip { left: auto; top: calc(84 * var(--u)); right: calc(24 * var(--u)); width: calc(176 * var(--u));
                height: calc(88 * var(--u)); border: 0; border-radius: calc(24 * var(--u)); background: #ffffff2e;
                color: #fff; font: inherit; font-size: calc(32 * var(--u)); cursor: pointer; padding: 0 calc(16 * var(--u)); }
    .orv-skip:active { background: #ffffff4d; }
    .orv-toast { position: absolute; left: 50%; bottom: calc(310 * var(--u)); transform: translateX(-50%);
                 box-sizing: border-box; width: calc(600 * var(--u)); min-height: calc(100 * var(--u));
                 padding: calc(8 * var(--u)) calc(28 * var(--u)); border-radius: calc(26 * var(--u));
                 background: #1f2a3ce6; display: flex; align-items: center; justify-content: center; text-align: center;
                 font-size: calc(28 * var(--u)); line-height: 1.3; opacity: 0; transition: opacity 0.2s linear; }
    .orv-toast.orv-shown { opacity: 1; }`;
  document.head.appendChild(style);
  const make = (tag, cls, parent) => {
    const e = document.createElement(tag);
    e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  };
  const video = make("div", "orv-layer orv-video");
  video.id = "orv-video";
  video.hidden = true;
  const screen = make("div", "orv-screen", video);
  make("div", "orv-play", screen);
  const b = Module.orvBridge = {
    video: video, caption: make("div", "orv-caption", screen),
    fill: make("div", "orv-fill", make("div", "orv-progress", video)),
    countdown: make("div", "orv-countdown", video), skip: make("button", "orv-skip", video),
    toasts: make("div", "orv-layer"), skipAsked: false, historyBack: false
  };
  b.skip.id = "orv-video-skip";
  b.skip.type = "button";
  b.toast = make("div", "orv-toast", b.toasts);
  b.toast.id = "orv-toast";
  b.toast.setAttribute("role", "status");
  document.body.append(video, b.toasts);
  // Over the canvas wherever the page puts it, one game unit as on the canvas.
  b.place = () => {
    const r = Module.canvas.getBoundingClientRect();
    for (const layer of [video, b.toasts]) {
      // The layers are position: fixed, and getBoundingClientRect also measures from the viewport,
      // so the numbers carry over without a scroll offset. This runs on a window resize and again
      // before a video or toast shows.
      Object.assign(layer.style, { left: r.left + "px", top: r.top + "px", width: r.width + "px", height: r.height + "px" });
      // The smaller ratio makes 720 by 1280 units fit in both directions. A canvas of 360 by 800
      // CSS pixels gives min(0.5, 0.625), so a unit is 0.5px and the 600-unit toast is 300 pixels
      // wide.
      layer.style.setProperty("--u", Math.min(r.width / 720, r.height / 1280) + "px");
    }
  };
  b.place();
  window.addEventListener("resize", b.place);
  b.skip.addEventListener("click", () => { b.skipAsked = true; });
  // While a video shows, Escape is its Skip and never reaches the game.
  const escape = (e) => {
    if (e.key !== "Escape" || video.hidden) return;
    e.stopImmediatePropagation();
    e.preventDefault();
    if (e.type === "keyup") b.skipAsked = true;
  };
  window.addEventListener("keydown", escape, true);
  window.addEventListener("keyup", escape, true);
  // The page keeps an entry of its own on top of the history, so that the
  // browser's Back comes to the game; browsers keep only entries added after
  // the player has touched the page.
  const guard = () => {
    if (!(history.state && history.state.orvBack)) history.pushState({ orvBack: true }, "");
  };
  for (const type of ["pointerdown", "keydown", "touchstart"]) window.addEventListener(type, guard, true);
  window.addEventListener("popstate", (e) => {
    if (e.state && e.state.orvBack) return;
    b.historyBack = true;
    guard();
  });
});

// The layer is placed again before it appears, since the canvas can move without a window resize.
// Clearing `hidden` also turns on the Escape handling, which tests that same attribute. Countdown
// and bar still hold the previous video's values here, so the caller follows up with
// orv_bridge_set_video.
EM_JS(void, orv_bridge_show_video, (const char* caption, const char* skip), {
  const b = Module.orvBridge;
  b.caption.textContent = UTF8ToString(caption);
  b.skip.textContent = UTF8ToString(skip);
  b.place();
  b.video.hidden = false;
});

// `played` is a share, not seconds: with 2.1 of 3 seconds left it is 0.3, and the bar gets a width
// of 30.00%.
EM_JS(void, orv_bridge_set_video, (const char* countdown, double played), {
  const b = Module.orvBridge;
  b.countdown.textContent = UTF8ToString(countdown);
  b.fill.style.width = (100 * played).toFixed(2) + "%";
});

// Hiding also gives Escape back to the game. A skip asked for but not yet taken stays set, so it
// has to be taken before the next video starts.
EM_JS(void, orv_bridge_hide_video, (), {
  Module.orvBridge.video.hidden = true;
});

// Reads a flag and clears it in one step: 0 picks the skip, anything else the browser's Back. No
// listener can run in between, because JavaScript finishes one function before it handles the next
// event. Several presses between two calls count as one.
EM_JS(int, orv_bridge_take, (int which), {
  const b = Module.orvBridge, key = which ? "historyBack" : "skipAsked", asked = b[key];
  b[key] = false;
  return asked ? 1 : 0;
});

// The message is set as plain text, so markup in it shows as written. The toast is held by its
// bottom edge, so a long message makes it grow upwards.
EM_JS(void, orv_bridge_show_toast, (const char* msg), {
  const b = Module.orvBridge;
  b.place();
  b.toast.textContent = UTF8ToString(msg);
  b.toast.classList.remove("orv-shown");
  void b.toast.offsetWidth;  // a new toast fades in from nothing
  b.toast.classList.add("orv-shown");
});

// Only the class is removed: the stylesheet's transition takes 0.2 seconds to bring the opacity to
// 0, and the text stays in place meanwhile. There is no timer on the page, so a toast stays until
// this is called.
EM_JS(void, orv_bridge_fade_toast, (), {
  Module.orvBridge.toast.classList.remove("orv-shown");
});

// Below the page's own entry and on to where the player came from (nothing
// happens when the page was opened in a tab of its own).
EM_JS(void, orv_bridge_leave, (), {
  history.go(history.state && history.state.orvBack ? -2 : -1);
});

EM_JS(void, orv_console_info, (const char* line), {
  console.info(UTF8ToString(line));
});

// Returns a block from the module's own heap, which the caller must free. A parameter that is
// absent gives the same empty string as one without a value. The size is counted in UTF-8 bytes,
// not characters, plus one for the terminator: "é" needs 3.
EM_JS(char*, orv_page_parameter, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const size = lengthBytesUTF8(value) + 1, out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});
// clang-format on

class BrowserPage final : public BridgePage {
 public:
  // Setting up a second time changes nothing, so several BrowserPage objects share one set of
  // elements and flags.
  BrowserPage() { orv_bridge_init(); }
  void ShowVideo(const std::string& caption, const std::string& skip) override {
    // The pointers need to last only for this call, as UTF8ToString makes JavaScript strings of
    // them at once.
    orv_bridge_show_video(caption.c_str(), skip.c_str());
  }
  void SetVideo(const std::string& countdown, double played) override {
    orv_bridge_set_video(countdown.c_str(), played);
  }
  void HideVideo() override { orv_bridge_hide_video(); }
  bool TakeSkip() override { return orv_bridge_take(0) != 0; }
  void ShowToast(const std::string& msg) override { orv_bridge_show_toast(msg.c_str()); }
  void FadeToast() override { orv_bridge_fade_toast(); }
  // The popstate listener puts the page's history entry back as it sets this flag, so that the
  // next Back can be caught as well.
  bool TakeHistoryBack() override { return orv_bridge_take(1) != 0; }
  // With the page's own entry back on top, leaving takes two steps: one off that entry and one off
  // the page beneath it.
  void LeavePage() override { orv_bridge_leave(); }
};
}  // namespace

std::shared_ptr<BridgePage> MakeBrowserPage() { return std::make_shared<BrowserPage>(); }

void PageConsoleLine(const std::string& line) { orv_console_info(line.c_str()); }

std::string PageParameter(const std::string& name) {
  char* value = orv_page_parameter(name.c_str());
  // Copied before the block is freed; `value` must not be used after that.
  std::string out(value);
  std::free(value);
  return out;
}

}  // namespace orv
