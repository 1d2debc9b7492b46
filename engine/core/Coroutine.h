#pragma once

// The coroutine types the engine's tasks are built on. Older C++ libraries
// (the web toolchain's among them) ship them only as experimental; the
// compiler accepts either, so tasks name them through here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
